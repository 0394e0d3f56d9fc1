#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/band_book.h"
#include "analysis/compare_pairs.h"
#include "analysis/spot_place.h"
#include "spotconv/spot_road.h"

namespace tarvonel {

inline constexpr int kDefaultSlotMinutes = 10;

// Raises "The slot must be a whole number of minutes from 1 to 1440 (got N)".
void CheckSlotMinutes(int slotMinutes);

// The spots of the two calls of a comparison (KeptSpot::call 0 for A, 1 for B),
// gathered by key: the partner, the band (any case) and the time slot. A key holds
// each call's SNRs as a count per value, so memory grows with the keys met (and the
// distinct SNRs in each), not with the spots. Spots without a numeric SNR or a
// valid time are left out. Pairs are made only from the whole: the spots of one key
// can come from two inputs (days that overlap).
class CompareTally {
public:
    CompareTally(std::size_t input, int slotMinutes);

    void Keep(const KeptSpot& spot);
    void Merge(CompareTally&& other);

    // Each key that both calls have is one pair: the median of A's SNRs in it minus
    // the median of B's. Fills the bands, cells, spots and times of the result.
    ComparePairs Pairs() const;

    std::size_t Keys() const { return keys_.size(); }

private:
    struct Key {
        std::int64_t slot;
        std::uint32_t partner;
        BandBook::Id band;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };
    // One SNR value of one call in a key and how often it came; a key's values are
    // a list through `next` in one pool, so that a key costs a map entry and a cell
    // per distinct value, with no allocation of its own.
    struct SnrCell {
        double db;
        std::uint32_t next;
        std::uint32_t timesAndCall;  // times << 1 | call
    };
    static constexpr std::uint32_t kNoCell = UINT32_MAX;

    struct Partner {
        std::string call;
        std::optional<SpotPlace> firstOfA;  // A's first spot with it: its bearing is the pair's
        int degree = kNoBearing;
    };
    struct CallHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::uint32_t PartnerCalled(std::string_view call);
    void NoteBearing(std::uint32_t partner, SpotPlace place, int degree);
    void AddSnr(std::uint32_t& head, std::uint32_t call, double db, std::uint32_t times);
    void NoteTime(std::optional<std::int64_t> time);

    std::size_t input_;
    int slotMinutes_;
    std::uint64_t kept_ = 0;
    BandBook bands_;
    std::vector<Partner> partners_;
    std::unordered_map<std::string, std::uint32_t, CallHash, std::equal_to<>> partnerIds_;
    std::unordered_map<Key, std::uint32_t, KeyHash> keys_;  // -> its first cell
    std::vector<SnrCell> cells_;
    std::array<std::uint64_t, 2> spots_{};
    std::optional<std::int64_t> firstTime_, lastTime_;
};

// The comparison of the two calls of setup.query (on its side) over the inputs,
// read on the road: progress, cancelling and warnings go through `setup` as for
// any reading. Raises as ReadIntoTally does, and CheckSlotMinutes.
ComparePairs CompareCalls(const std::vector<SpotInput>& inputs, const RoadSetup& setup, int slotMinutes);

}  // namespace tarvonel
