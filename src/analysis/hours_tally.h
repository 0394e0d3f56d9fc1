#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/band_book.h"
#include "analysis/call_book.h"
#include "analysis/hours_listeners.h"
#include "analysis/snr_counts.h"
#include "analysis/sorted_ids.h"
#include "spotconv/short_key.h"
#include "spotconv/spot_road.h"

namespace tarvonel {

// What the hour-of-day map needs of a call's spots, summed as they come: per band,
// UTC hour and whole degree of the partner's bearing, the spots, their SNRs, the
// partners and the days; the hours (date and hour) in which the call was spotted at
// all; and, when it listens to every line (the heard side's coverage), who was
// listening: per day, hour and band, the skimmers that spotted anyone, and those
// that spotted the call. Memory grows with the cells, partners and days met, not
// with the lines.
class HoursTally {
public:
    struct CellKey {
        BandBook::Id band = 0;
        int hour = 0;    // 0..23 UTC
        int degree = 0;  // 0..359, or kNoBearing

        auto operator<=>(const CellKey&) const = default;
    };
    struct Cell {
        std::uint64_t spots = 0;
        SnrCounts snr;
        SortedIds<CallBook::Id> partners;
        SortedIds<std::int64_t> days;
    };
    // A skimmer as a listener: its call and the degree of its bearing (kNoBearing).
    struct Listener {
        CallBook::Id call = 0;
        int degree = kNoBearing;
    };

    // `input`: the index of the input this tally reads, which orders the first
    // spellings of the bands met. With `coverage`, the tally is fed every line
    // (Listen) and notes who spotted the call as well.
    explicit HoursTally(std::size_t input = 0, bool coverage = false) : input_(input), coverage_(coverage) {}

    void Keep(const KeptSpot& spot);
    // A skimmer's bearing is read from its fix once: the fix must stay as it is while
    // the tally is fed (as the road's do for the whole input).
    void Listen(const ListeningLine& line);
    void Merge(HoursTally&& other);

    const BandBook& Bands() const { return bands_; }
    const CallBook& Calls() const { return calls_; }
    const std::map<CellKey, Cell>& Cells() const { return cells_; }
    const std::vector<Listener>& Listeners() const { return listeners_; }
    // With coverage: the skimmers that spotted anyone (Listen), and those that
    // spotted the call (Keep).
    const HourListeners& Listening() const { return listening_; }
    const HourListeners& Hearing() const { return hearing_; }

    // The valid times of the call's spots: the first and last, and the days. The
    // lines listened to count here only when they are spots of the call: a title
    // tells of the call, not of the inputs.
    std::optional<std::int64_t> FirstTime() const { return first_ <= last_ ? std::optional(first_) : std::nullopt; }
    std::optional<std::int64_t> LastTime() const { return first_ <= last_ ? std::optional(last_) : std::nullopt; }
    std::size_t Days() const { return days_.Size(); }
    std::uint64_t Spots() const { return spots_; }
    // The UTC hours in which someone spotted the call, on any band, as hours since
    // 1970 (day * 24 + hour): the hours it was on the air.
    const SortedIds<std::int64_t>& OnAirHours() const { return onAir_; }

private:
    BandBook::Id BandOf(std::string_view band);
    BandBook::Id NewSpelling(const ShortKey& key, std::string_view band);
    std::uint32_t ListenerOf(std::string_view skimmer, const PartnerFix& fix);
    std::uint32_t NewListener(std::string_view skimmer, const PartnerFix& fix);
    std::uint32_t ListenerFor(CallBook::Id call, int degree);
    struct Hour {
        // Seconds since 1970 UTC; the hour is [start, start + 3600), none at first.
        std::int64_t start = std::numeric_limits<std::int64_t>::max() - 3600;
        std::int64_t day = 0;
        int hour = 0;
    };
    // The hour a time falls in.
    const Hour& HourOf(std::int64_t time);
    void EnterHour(std::int64_t time);

    static constexpr std::size_t kMostSpellings = 256;
    struct Spelling {
        ShortKey key;
        std::string text;
        BandBook::Id band = 0;
    };

    std::size_t input_;
    bool coverage_;
    std::uint64_t lines_ = 0;  // lines met, which places a band's first spelling
    BandBook bands_;
    // Each spelling met with its band: the band of a line is found without folding case.
    std::vector<Spelling> spellings_;
    CallBook calls_;
    std::map<CellKey, Cell> cells_;
    std::vector<Listener> listeners_;
    std::map<std::pair<CallBook::Id, int>, std::uint32_t> listenerIds_;
    FixListeners fixListeners_;
    HourListeners listening_, hearing_;
    std::uint64_t spots_ = 0;
    // The first and last time of a spot of the call; the first is after the last
    // while none is.
    std::int64_t first_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t last_ = std::numeric_limits<std::int64_t>::min();
    SortedIds<std::int64_t> days_;   // of the call's spots
    SortedIds<std::int64_t> onAir_;  // hours since 1970 with a spot of the call
    Hour hour_;  // of the last line
};

// Reads the inputs on the road into one tally; with `coverage`, every line is
// listened to as well (the road's query for every line), which only the heard side
// may ask: raises "--coverage needs the heard side (--heard CALL)" otherwise.
// Progress, cancellation and warnings go through `setup` as for any reading.
HoursTally ReadHoursTally(const std::vector<SpotInput>& inputs, RoadSetup setup, bool coverage);

}  // namespace tarvonel
