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

// A skimmer spots a station again on the same frequency only after this many
// minutes: a shorter turn mostly holds no spot of its own.
inline constexpr int kRespotMinutes = 10;

// How one station sent in turns: antenna A for `minutes`, then B, and so on from
// `start` (none: the first spot's turn, counted in whole turns from midnight UTC
// of its day), up to `end` (none: to the last spot; a spot at `end` is outside).
struct TurnPlan {
    int minutes = kRespotMinutes;
    bool firstIsA = true;  // turn 0 is A; else turn 0 is B and A's turns are the odd ones
    std::optional<std::int64_t> start, end;  // seconds since 1970 UTC
};

// "Yagi,Vertical": A's and B's names, trimmed; nothing unless there are exactly
// two, not empty and different. Empty text names them "antenna A" and "antenna B".
std::optional<std::array<std::string, 2>> AntennaNames(std::string_view text);

// A turn's start or end, "YYYY-MM-DD HH:MM" UTC, in seconds since 1970; none for
// any other text.
std::optional<std::int64_t> TurnTime(std::string_view text);

// Raises "The turn must be a whole number of minutes from 1 to 1440 (got N)".
void CheckTurnMinutes(int minutes);

// Why a turn shorter than the re-spot time gives few pairs; empty from 10 minutes.
std::string ShortTurnText(int minutes);

// The spots of one call sent in turns, kept per partner and band with their time
// and SNR until the plan pairs them: a pair is a partner's spot in an A turn and
// its spot, on the same band, in the B turn right after, several in one turn
// paired in time order, each once. Spots without a numeric SNR or a valid time are
// left out. The spots themselves are kept (some 32 bytes each): pairing in time
// order needs them, and a turn's start may be known only from the first spot.
class TurnTally {
public:
    explicit TurnTally(std::size_t input) : input_(input) {}

    void Keep(const KeptSpot& spot);
    void Merge(TurnTally&& other);

    // The pairs of the plan (CheckTurnMinutes), as the two-call comparison has
    // them: A - B of each pair, by partner, band and the partner's bearing (of its
    // first spot). `spots` counts the spots in A's and in B's turns.
    ComparePairs Pairs(const TurnPlan& plan) const;

private:
    struct Spot {
        std::int64_t time;
        double snr;
        SpotPlace place;
    };
    struct Partner {
        std::optional<SpotPlace> first;  // its first spot: its bearing is the pairs'
        int degree = kNoBearing;
        std::unordered_map<BandBook::Id, std::vector<Spot>> bands;
    };
    struct CallHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Partner& PartnerCalled(std::string_view call);
    static void NoteBearing(Partner& partner, SpotPlace place, int degree);

    std::size_t input_;
    std::uint64_t kept_ = 0;
    BandBook bands_;
    std::unordered_map<std::string, Partner, CallHash, std::equal_to<>> partners_;
    std::optional<std::int64_t> firstTime_;
};

// The comparison of setup.query's one call sent in turns over the inputs, A and B
// named `names`, read on the road as any reading is. Raises as ReadIntoTally does,
// and CheckTurnMinutes.
ComparePairs CompareTurns(const std::vector<SpotInput>& inputs, const RoadSetup& setup, const TurnPlan& plan,
                          const std::array<std::string, 2>& names);

}  // namespace tarvonel
