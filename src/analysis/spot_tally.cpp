/*
 * Sums kept spots into cells per band and degree and into partners, and joins two such tallies.
 * Keep and Merge follow the same steps, so tallies filled apart and then merged hold the same sums
 * as one. Band ids belong to one tally's BandBook, so Merge translates them before use.
 * PartnerCalled settles by SpotPlace which fix a partner keeps, whatever the order of merging.
 */
#include "spot_tally.h"

#include <algorithm>

namespace tarvonel {

void SpotTally::NoteTime(std::optional<std::int64_t> time) {
    if (!time) return;
    if (!firstTime_ || *time < *firstTime_) firstTime_ = time;
    if (!lastTime_ || *time > *lastTime_) lastTime_ = time;
}

// Finds or adds the partner. The reference points into partners_, so it holds only until the next
// new partner is added, which may move the vector.
SpotTally::Partner& SpotTally::PartnerCalled(std::string_view call, SpotPlace place, const PartnerFix& fix) {
    const auto [it, fresh] = partnerIndex_.try_emplace(std::string(call), partners_.size());
    if (fresh) {
        partners_.push_back(Partner{std::string(call), place, fix, {}, {}});
    } else if (place < partners_[it->second].first) {
        // The earlier place wins, input before kept number: a partner stored from place {1, 0}
        // takes over the fix when {0, 7} is merged in later.
        partners_[it->second].first = place;
        partners_[it->second].fix = fix;
    }
    return partners_[it->second];
}

void SpotTally::Keep(const KeptSpot& spot) {
    // Numbers the spots from 0 as they are kept, so calls must come in the input's order.
    const SpotPlace place{input_, kept_++};
    const BandBook::Id band = bands_.Enter(spot.band, place);
    const int degree = spot.fix.degree;
    Cell& cell = cells_[{band, degree}];
    ++cell.spots;
    if (spot.snr) cell.snr.Add(*spot.snr);
    ++spots_;
    if (degree == kNoBearing) ++withoutBearing_;
    NoteTime(spot.time);

    Partner& partner = PartnerCalled(spot.partner, place, spot.fix);
    auto seen = std::find_if(partner.bands.begin(), partner.bands.end(),
                             [&](const PartnerBand& b) { return b.band == band; });
    // insert returns the new element's position; the old iterator may be stale once the vector has
    // grown.
    if (seen == partner.bands.end()) seen = partner.bands.insert(seen, PartnerBand{band, 0, std::nullopt});
    ++seen->spots;
    KeepBest(seen->bestDb, spot.snr);
    const std::pair<BandBook::Id, int> where{band, degree};
    // A cell is listed once per partner however many spots it has, as the rose needs only where
    // the partner occurs.
    if (std::find(partner.cells.begin(), partner.cells.end(), where) == partner.cells.end()) {
        partner.cells.push_back(where);
    }
}

void SpotTally::Merge(SpotTally&& other) {
    // band[i] is this tally's id for the other's id i; every band key taken from `other` below
    // goes through it.
    const std::vector<BandBook::Id> band = bands_.Merge(other.bands_);
    for (auto& [key, cell] : other.cells_) {
        Cell& mine = cells_[{band[key.first], key.second}];
        mine.spots += cell.spots;
        mine.snr.Merge(cell.snr);
    }
    for (Partner& theirs : other.partners_) {
        Partner& partner = PartnerCalled(theirs.call, theirs.first, theirs.fix);
        for (const PartnerBand& b : theirs.bands) {
            const BandBook::Id id = band[b.band];
            auto seen = std::find_if(partner.bands.begin(), partner.bands.end(),
                                     [&](const PartnerBand& p) { return p.band == id; });
            if (seen == partner.bands.end()) seen = partner.bands.insert(seen, PartnerBand{id, 0, std::nullopt});
            seen->spots += b.spots;
            KeepBest(seen->bestDb, b.bestDb);
        }
        for (const auto& [b, degree] : theirs.cells) {
            const std::pair<BandBook::Id, int> where{band[b], degree};
            if (std::find(partner.cells.begin(), partner.cells.end(), where) == partner.cells.end()) {
                partner.cells.push_back(where);
            }
        }
    }
    // input_ and kept_ are not merged: they only number the spots this tally keeps itself, and the
    // other's places came along with its partners.
    spots_ += other.spots_;
    withoutBearing_ += other.withoutBearing_;
    // An empty time changes nothing in NoteTime, so a tally without dated spots leaves the span as
    // it is.
    NoteTime(other.firstTime_);
    NoteTime(other.lastTime_);
}

}  // namespace tarvonel
