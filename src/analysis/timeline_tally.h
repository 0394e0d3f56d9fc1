#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "analysis/band_book.h"
#include "analysis/call_book.h"
#include "analysis/snr_counts.h"
#include "analysis/sorted_ids.h"
#include "spotconv/spot_road.h"

namespace tarvonel {

inline constexpr int kDefaultStepMinutes = 60;
inline constexpr int kMinutesPerDay = 1440;

// Raises "The step must be 1 to 1440 minutes (got N)" for any other.
void CheckStepMinutes(int stepMinutes);

// The steps of one UTC day: they start at midnight, every `stepMinutes`, and the
// last ends at the next midnight (shorter when the step does not divide a day).
int StepsPerDay(int stepMinutes);

// What the timeline needs of a call's spots, summed as they come: per band and
// step of time, the spots, their SNRs and the partners. Memory grows with the steps
// that hold a spot and their partners, not with the spots.
class TimelineTally {
public:
    struct Key {
        BandBook::Id band = 0;
        std::int64_t day = 0;  // days since 1970
        int step = 0;          // of the day, 0..StepsPerDay - 1

        auto operator<=>(const Key&) const = default;
    };
    struct Cell {
        std::uint64_t spots = 0;
        SnrCounts snr;
        SortedIds<CallBook::Id> partners;
    };

    // `input`: the index of the input this tally reads (it orders the first spellings
    // of the bands); raises as CheckStepMinutes.
    explicit TimelineTally(int stepMinutes = kDefaultStepMinutes, std::size_t input = 0);

    void Keep(const KeptSpot& spot);
    void Merge(TimelineTally&& other);

    int StepMinutes() const { return stepMinutes_; }
    const BandBook& Bands() const { return bands_; }
    const std::map<Key, Cell>& Cells() const { return cells_; }
    // The kept spots with a valid time: the first and last time, their days, their count.
    std::optional<std::int64_t> FirstTime() const { return firstTime_; }
    std::optional<std::int64_t> LastTime() const { return lastTime_; }
    std::size_t Days() const { return days_.Size(); }
    std::uint64_t Spots() const { return spots_; }

private:
    void NoteTime(std::int64_t time);

    int stepMinutes_;
    std::size_t input_;
    std::uint64_t kept_ = 0;
    BandBook bands_;
    CallBook calls_;
    std::map<Key, Cell> cells_;
    std::uint64_t spots_ = 0;
    std::optional<std::int64_t> firstTime_, lastTime_;
    SortedIds<std::int64_t> days_;
};

// Reads the inputs on the road into one tally of steps of `stepMinutes`.
TimelineTally ReadTimelineTally(const std::vector<SpotInput>& inputs, const RoadSetup& setup, int stepMinutes);

}  // namespace tarvonel
