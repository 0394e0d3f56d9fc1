#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/spot_place.h"

namespace tarvonel {

// The bands an analysis met, each a small number. Two spellings of one band
// ("20M", "20m") are one band, named as it was spelled where first met.
class BandBook {
public:
    using Id = std::uint32_t;

    Id Enter(std::string_view band, SpotPlace place);
    // Takes in the other book's bands; the result maps each of its ids to this book's.
    std::vector<Id> Merge(const BandBook& other);

    const std::string& Name(Id id) const { return bands_[id].name; }
    std::size_t Count() const { return bands_.size(); }
    // Every id, the bands in frequency order (BandBefore).
    std::vector<Id> InOrder() const;
    // The id of the band named `band` in any case, or Count() when there is none.
    Id Find(std::string_view band) const;

private:
    struct Band {
        std::string name;
        SpotPlace first;
    };
    std::vector<Band> bands_;
};

}  // namespace tarvonel
