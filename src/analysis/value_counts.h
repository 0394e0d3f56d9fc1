#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tarvonel {

// A group of values as a count per value, for the medians of SNRs and of SNR
// differences: SNRs are whole dB (a difference of medians a multiple of 0.5 dB), so
// a group of any size holds a few dozen counters, and every order statistic is exact.
// The counters stand in value order in one small vector: cheaper to fill and to
// clear for the next group than a tree.
class ValueCounts {
public:
    // Values that compare equal (0 and -0) share the counter of the first one added.
    void Add(double value, std::uint64_t times = 1);
    void Merge(const ValueCounts& other);
    // Empties the group, keeping its room for the next one.
    void Clear();

    std::uint64_t Total() const { return total_; }
    // The value at `rank` (1 to Total()) of the values sorted.
    double At(std::uint64_t rank) const;
    // The middle value; for an even count the mean of the two middle values.
    std::optional<double> Median() const;
    std::optional<double> Max() const;
    std::uint64_t Below(double value) const;  // how many are < value
    std::uint64_t Above(double value) const;  // how many are > value
    std::uint64_t Equal(double value) const;  // how many are == value

private:
    std::vector<std::pair<double, std::uint64_t>> counts_;  // in value order
    std::uint64_t total_ = 0;
};

}  // namespace tarvonel
