#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/value_counts.h"
#include "geodesy/bearing.h"
#include "spotconv/spot_query.h"

namespace tarvonel {

// The differences A - B of a group of pairs, counted per value (a multiple of
// 0.5 dB); a difference of -0 is added as 0.
using DifferenceCounts = ValueCounts;

// One partner's pairs (a skimmer's on the heard side, a station heard's on the
// beacon side): pairs of one partner share its receiver and its path, so they are
// not independent of each other, and the trust in a verdict grows with the
// partners behind it, not only with the pairs.
struct PartnerPairs {
    std::string call;
    int degree = kNoBearing;  // as in ComparePairs::cells
    std::map<std::size_t, DifferenceCounts> bands;  // index in ComparePairs::bands -> its differences

    std::uint64_t Pairs() const;
};

// What the comparison of two calls found: each pair's difference A - B (dB),
// counted by band and by A's bearing to the partner, so that rows of any sector
// size can be built without reading again.
struct ComparePairs {
    Side side = Side::Heard;
    std::array<std::string, 2> calls;  // A, B
    std::string grid;                  // where the bearings are taken from
    int slotMinutes = 0;
    std::vector<std::string> bands;    // in frequency order, each spelled as first met
    // (index in `bands`, whole degree 0..359 of the partner's bearing as found for
    // A's spots, or kNoBearing) -> the differences of its pairs.
    std::map<std::pair<std::size_t, int>, DifferenceCounts> cells;
    // The same differences by partner, in the order of their calls.
    std::vector<PartnerPairs> partners;
    // In turns (one call, two antennas in turn): the call and the turn's minutes;
    // `calls` then names the antennas. Empty and 0 for two calls.
    std::string station;
    int turnMinutes = 0;
    std::array<std::uint64_t, 2> spots{};  // spots of A and of B with an SNR and a valid time
    std::optional<std::int64_t> firstTime, lastTime;  // of those spots, seconds since 1970 UTC
    // The span of the pairs: the start of the first pair's slot and the last second
    // of the last pair's, seconds since 1970 UTC; none without a pair.
    std::optional<std::int64_t> firstPairTime, lastPairTime;
    // The filters the spots passed (SpotFilter::Description), for the picture's
    // title; empty: none.
    std::string filters;

    std::uint64_t Pairs() const;
    std::uint64_t PairsWithoutBearing() const;
};

// Files `partners` (each with its degree and bands) and fills `cells` from them:
// the one place where a partner's pairs join the pairs by band and bearing.
void SetPartnerPairs(ComparePairs& pairs, std::vector<PartnerPairs> partners);

// The comparison without one partner's pairs (its call): the verdict when one
// partner dominates the pairs.
ComparePairs WithoutPartner(const ComparePairs& pairs, const std::string& call);

}  // namespace tarvonel
