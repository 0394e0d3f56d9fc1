#pragma once

#include <cstdint>

namespace tarvonel {

// P(X <= j) for X binomial(n, 1/2): the chance that at most j of n fair coins fall
// heads. Accurate to about 1e-14 of its value for any n (no normal approximation).
double HalfBinomialLowerTail(std::uint64_t n, std::uint64_t j);

// The rank k of the distribution-free 95% interval for a median: of n values
// sorted, d(k) to d(n+1-k) (counted from 1) hold the median of the population
// they come from with a chance of at least 95%, whatever its shape. k is the
// largest whole number with P(X <= k-1) <= 0.025, X binomial(n, 1/2) (the sign
// test's interval: Conover, "Practical Nonparametric Statistics", 3rd ed., 3.2).
// 0 when no k qualifies, below 6 values.
std::uint64_t MedianIntervalRank(std::uint64_t n);

}  // namespace tarvonel
