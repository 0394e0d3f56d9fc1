/*
 * Keeps one counter per distinct value in a sorted vector and answers ranks and counts by walking
 * it. Add alone inserts, and keeps both the order and the total that At and Median rely on.
 */
#include "value_counts.h"

#include <algorithm>

namespace tarvonel {

namespace {

bool ValueBefore(const std::pair<double, std::uint64_t>& count, double value) { return count.first < value; }

}  // namespace

void ValueCounts::Add(double value, std::uint64_t times) {
    // Finds the first value not below the new one: either its own counter or the spot where
    // inserting keeps the order.
    const auto at = std::lower_bound(counts_.begin(), counts_.end(), value, ValueBefore);
    if (at != counts_.end() && at->first == value) {
        at->second += times;
    } else {
        counts_.insert(at, {value, times});
    }
    total_ += times;
}

void ValueCounts::Merge(const ValueCounts& other) {
    for (const auto& [value, times] : other.counts_) Add(value, times);
}

void ValueCounts::Clear() {
    counts_.clear();
    total_ = 0;
}

// With 3 counted twice and 5 once, rank 2 gives 3 and rank 3 gives 5. A rank past the total gives
// the largest value, and an empty group 0.
double ValueCounts::At(std::uint64_t rank) const {
    std::uint64_t seen = 0;
    for (const auto& [value, times] : counts_) {
        seen += times;
        if (seen >= rank) return value;
    }
    return counts_.empty() ? 0.0 : counts_.back().first;
}

std::optional<double> ValueCounts::Median() const {
    if (total_ == 0) return std::nullopt;
    // Four values take ranks 2 and 3; five take rank 3 twice.
    return (At((total_ + 1) / 2) + At(total_ / 2 + 1)) / 2.0;
}

std::optional<double> ValueCounts::Max() const {
    if (counts_.empty()) return std::nullopt;
    return counts_.back().first;
}

std::uint64_t ValueCounts::Below(double value) const {
    std::uint64_t below = 0;
    for (const auto& [v, times] : counts_)
        if (v < value) below += times;
    return below;
}

std::uint64_t ValueCounts::Above(double value) const {
    std::uint64_t above = 0;
    for (const auto& [v, times] : counts_)
        if (v > value) above += times;
    return above;
}

std::uint64_t ValueCounts::Equal(double value) const {
    std::uint64_t equal = 0;
    for (const auto& [v, times] : counts_)
        if (v == value) equal += times;
    return equal;
}

}  // namespace tarvonel
