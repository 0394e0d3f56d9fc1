#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace tarvonel {

// The SNRs of a group of spots as a count per value: the RBN's SNRs are whole dB,
// so a group of any size holds a few dozen counters, and its median is exact.
class SnrCounts {
public:
    void Add(double db, std::uint64_t times = 1) { counts_[db] += times; total_ += times; }
    void Merge(const SnrCounts& other);

    std::uint64_t Total() const { return total_; }
    // The middle value; for an even count the mean of the two middle values.
    std::optional<double> Median() const;
    std::optional<double> Max() const;

private:
    std::map<double, std::uint64_t> counts_;
    std::uint64_t total_ = 0;
};

// The higher of `best` and `snr` into `best`; a spot without an SNR changes nothing.
inline void KeepBest(std::optional<double>& best, const std::optional<double>& snr) {
    if (snr && (!best || *snr > *best)) best = snr;
}

}  // namespace tarvonel
