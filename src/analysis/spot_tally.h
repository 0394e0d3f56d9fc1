#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/band_book.h"
#include "analysis/snr_counts.h"
#include "analysis/spot_place.h"
#include "spotconv/spot_road.h"

namespace tarvonel {

// What the bearing rose, the partner map and a picture's title need of a call's
// kept spots, summed as they come: spots and SNRs per band and whole degree of
// bearing, and per partner its first fix and its spots and best SNR per band.
// Memory grows with the partners and bands met, not with the spots.
class SpotTally {
public:
    struct Cell {
        std::uint64_t spots = 0;
        SnrCounts snr;
    };
    struct PartnerBand {
        BandBook::Id band = 0;
        std::uint64_t spots = 0;
        std::optional<double> bestDb;
    };
    struct Partner {
        std::string call;
        SpotPlace first;  // where its first spot stands; `fix` is that spot's
        PartnerFix fix;
        std::vector<PartnerBand> bands;
        std::vector<std::pair<BandBook::Id, int>> cells;  // (band, degree or kNoBearing) it has spots in
    };

    // `input`: the index of the input this tally reads (its spots' SpotPlace).
    explicit SpotTally(std::size_t input = 0) : input_(input) {}

    void Keep(const KeptSpot& spot);
    void Merge(SpotTally&& other);

    const BandBook& Bands() const { return bands_; }
    // By (band, whole degree 0 to 359 or kNoBearing), in that order.
    const std::map<std::pair<BandBook::Id, int>, Cell>& Cells() const { return cells_; }
    const std::vector<Partner>& Partners() const { return partners_; }
    std::uint64_t Spots() const { return spots_; }
    std::uint64_t SpotsWithoutBearing() const { return withoutBearing_; }
    // The earliest and latest valid spot time (seconds since 1970 UTC).
    std::optional<std::int64_t> FirstTime() const { return firstTime_; }
    std::optional<std::int64_t> LastTime() const { return lastTime_; }

private:
    Partner& PartnerCalled(std::string_view call, SpotPlace place, const PartnerFix& fix);
    void NoteTime(std::optional<std::int64_t> time);

    std::size_t input_;
    std::uint64_t kept_ = 0;
    BandBook bands_;
    std::map<std::pair<BandBook::Id, int>, Cell> cells_;
    std::vector<Partner> partners_;
    std::unordered_map<std::string, std::size_t> partnerIndex_;
    std::uint64_t spots_ = 0;
    std::uint64_t withoutBearing_ = 0;
    std::optional<std::int64_t> firstTime_, lastTime_;
};

}  // namespace tarvonel
