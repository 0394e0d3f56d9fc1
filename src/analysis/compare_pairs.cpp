#include "compare_pairs.h"

#include <algorithm>

namespace tarvonel {

void DifferenceCounts::Add(double db, std::uint64_t times) {
    counts_[db + 0.0] += times;  // + 0.0: -0 is 0
    total_ += times;
}

void DifferenceCounts::Merge(const DifferenceCounts& other) {
    for (const auto& [db, times] : other.counts_) Add(db, times);
}

double DifferenceCounts::At(std::uint64_t rank) const {
    std::uint64_t seen = 0;
    for (const auto& [db, times] : counts_) {
        seen += times;
        if (seen >= rank) return db;
    }
    return counts_.empty() ? 0.0 : counts_.rbegin()->first;
}

std::optional<double> DifferenceCounts::Median() const {
    if (total_ == 0) return std::nullopt;
    return (At((total_ + 1) / 2) + At(total_ / 2 + 1)) / 2.0;
}

std::uint64_t DifferenceCounts::Above() const {
    std::uint64_t above = 0;
    for (auto it = counts_.upper_bound(0.0); it != counts_.end(); ++it) above += it->second;
    return above;
}

std::uint64_t DifferenceCounts::Below() const {
    std::uint64_t below = 0;
    for (auto it = counts_.begin(); it != counts_.end() && it->first < 0; ++it) below += it->second;
    return below;
}

std::uint64_t DifferenceCounts::Zero() const {
    const auto it = counts_.find(0.0);
    return it == counts_.end() ? 0 : it->second;
}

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
    ComparePairs rest = pairs;
    std::vector<PartnerPairs> partners;
    for (const PartnerPairs& partner : pairs.partners)
        if (partner.call != call) partners.push_back(partner);
    SetPartnerPairs(rest, std::move(partners));
    return rest;
}

}  // namespace tarvonel
