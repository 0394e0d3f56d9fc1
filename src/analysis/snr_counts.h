#pragma once

#include <optional>

#include "analysis/value_counts.h"

namespace tarvonel {

// The SNRs of a group of spots, counted per value (whole dB).
using SnrCounts = ValueCounts;

// The higher of `best` and `snr` into `best`; a spot without an SNR changes nothing.
inline void KeepBest(std::optional<double>& best, const std::optional<double>& snr) {
    if (snr && (!best || *snr > *best)) best = snr;
}

}  // namespace tarvonel
