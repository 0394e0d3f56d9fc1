/*
 * Numbers bands by their position in one vector and never removes one, so an id stays valid as
 * bands are added. Enter looks a name up through Find, then appends it or respells it. Merge
 * replays another book through Enter, and InOrder sorts ids, not the bands themselves.
 */
#include "band_book.h"

#include <algorithm>
#include <numeric>

#include "analysis/band_order.h"
#include "common/text_rules.h"

namespace tarvonel {

BandBook::Id BandBook::Find(std::string_view band) const {
    // A handful of bands: a look along them beats hashing a folded copy.
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        const std::string& name = bands_[i].name;
        if (name.size() == band.size() && CompareIgnoringCase(name, band) == 0) return static_cast<Id>(i);
    }
    return static_cast<Id>(bands_.size());
}

BandBook::Id BandBook::Enter(std::string_view band, SpotPlace place) {
    const Id id = Find(band);
    // For an unknown band Find returns the size, which is the id push_back then gives it.
    if (id == bands_.size()) {
        bands_.push_back({std::string(band), place});
    } else if (place < bands_[id].first) {
        // The id stays while the earlier spelling takes over.
        bands_[id] = {std::string(band), place};
    }
    return id;
}

std::vector<BandBook::Id> BandBook::Merge(const BandBook& other) {
    std::vector<Id> ids;
    ids.reserve(other.bands_.size());
    for (const Band& band : other.bands_) ids.push_back(Enter(band.name, band.first));
    return ids;
}

std::vector<BandBook::Id> BandBook::InOrder() const {
    std::vector<Id> ids(bands_.size());
    std::iota(ids.begin(), ids.end(), Id{0});
    std::stable_sort(ids.begin(), ids.end(), [&](Id a, Id b) { return BandBefore(bands_[a].name, bands_[b].name); });
    return ids;
}

}  // namespace tarvonel
