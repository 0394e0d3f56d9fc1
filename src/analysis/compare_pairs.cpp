/*
 * Sums pairs and keeps two views of them in step: the partners, and the cells added up from them
 * by band and bearing. SetPartnerPairs rebuilds the cells from a partner list, and WithoutPartner
 * uses it to make a reduced copy. Totals are summed afresh on each call, not stored.
 */
#include "compare_pairs.h"

#include <algorithm>

namespace tarvonel {

std::uint64_t PartnerPairs::Pairs() const {
    std::uint64_t pairs = 0;
    for (const auto& [band, cell] : bands) pairs += cell.Total();
    return pairs;
}

std::uint64_t ComparePairs::Pairs() const {
    std::uint64_t pairs = 0;
    for (const auto& [key, cell] : cells) pairs += cell.Total();
    return pairs;
}

std::uint64_t ComparePairs::PairsWithoutBearing() const {
    std::uint64_t pairs = 0;
    for (const auto& [key, cell] : cells)
        if (key.second == kNoBearing) pairs += cell.Total();
    return pairs;
}

void SetPartnerPairs(ComparePairs& pairs, std::vector<PartnerPairs> partners) {
    std::sort(partners.begin(), partners.end(),
              [](const PartnerPairs& a, const PartnerPairs& b) { return a.call < b.call; });
    pairs.cells.clear();
    for (const PartnerPairs& partner : partners) {
        for (const auto& [band, cell] : partner.bands) pairs.cells[{band, partner.degree}].Merge(cell);
    }
    pairs.partners = std::move(partners);
}

ComparePairs WithoutPartner(const ComparePairs& pairs, const std::string& call) {
    // The copy keeps the band list, so band indexes mean the same in both; spot counts and times
    // also stay those of the full comparison.
    ComparePairs rest = pairs;
    std::vector<PartnerPairs> partners;
    for (const PartnerPairs& partner : pairs.partners)
        if (partner.call != call) partners.push_back(partner);
    SetPartnerPairs(rest, std::move(partners));
    return rest;
}

}  // namespace tarvonel
