/*
 * Merges SNR counts and reads the median and maximum from them without listing the single values;
 * both rely on counts_ being in ascending order.
 */
#include "snr_counts.h"

namespace tarvonel {

void SnrCounts::Merge(const SnrCounts& other) {
    for (const auto& [db, times] : other.counts_) Add(db, times);
}

std::optional<double> SnrCounts::Median() const {
    if (total_ == 0) return std::nullopt;
    // The values at sorted positions (total - 1) / 2 and total / 2, counted from 0.
    const std::uint64_t lowAt = (total_ - 1) / 2, highAt = total_ / 2;
    std::optional<double> low;
    std::uint64_t seen = 0;
    // With 10 dB twice and 12 dB twice, lowAt is 1 and highAt 2: low becomes 10, then 12 passes
    // highAt, giving 11.
    for (const auto& [db, times] : counts_) {
        seen += times;
        if (!low && seen > lowAt) low = db;
        if (seen > highAt) return (*low + db) / 2.0;
    }
    return low;
}

std::optional<double> SnrCounts::Max() const {
    if (counts_.empty()) return std::nullopt;
    return counts_.rbegin()->first;
}

}  // namespace tarvonel
