#include "median_interval.h"

#include <cmath>
#include <numbers>

namespace tarvonel {

namespace {

constexpr double kTail = 0.025;  // each side of a 95% interval

// The binomial terms after C. Loader, "Fast and Accurate Computation of Binomial
// Probabilities" (2000), as R's dbinom does it: the logarithm of C(n, x) / 2^n
// taken apart into Stirling's error terms and deviances, each small, so that no
// two large logarithms cancel. lgamma(n + 1) - lgamma(x + 1) - ... would lose
// about 1e-9 of the value at n = 10^7; this keeps about 1e-15 at any n.

// log(n!) - log(sqrt(2 pi n) (n/e)^n).
double StirlingError(double n) {
    if (n <= 15.0) return std::lgamma(n + 1.0) - (n + 0.5) * std::log(n) + n - 0.5 * std::log(2 * std::numbers::pi);
    constexpr double s0 = 1.0 / 12, s1 = 1.0 / 360, s2 = 1.0 / 1260, s3 = 1.0 / 1680, s4 = 1.0 / 1188;
    const double nn = n * n;
    if (n > 500) return (s0 - s1 / nn) / n;
    if (n > 80) return (s0 - (s1 - s2 / nn) / nn) / n;
    if (n > 35) return (s0 - (s1 - (s2 - s3 / nn) / nn) / nn) / n;
    return (s0 - (s1 - (s2 - (s3 - s4 / nn) / nn) / nn) / nn) / n;
}

// x log(x / m) + m - x, by its series where x is near m (where the plain formula
// would subtract nearly equal numbers).
double Deviance(double x, double m) {
    if (std::fabs(x - m) < 0.1 * (x + m)) {
        double v = (x - m) / (x + m);
        double sum = (x - m) * v;
        double term = 2 * x * v;
        v *= v;
        for (int j = 1; j < 1000; ++j) {
            term *= v;
            const double next = sum + term / (2 * j + 1);
            if (next == sum) return next;
            sum = next;
        }
    }
    return x * std::log(x / m) + m - x;
}

// P(X = x), X binomial(n, 1/2).
double HalfBinomialTerm(std::uint64_t n, std::uint64_t x) {
    const double dn = static_cast<double>(n), dx = static_cast<double>(x);
    if (x == 0 || x == n) return std::exp2(-dn);
    const double half = dn / 2;
    const double log = StirlingError(dn) - StirlingError(dx) - StirlingError(dn - dx) - Deviance(dx, half) -
                       Deviance(dn - dx, half);
    return std::exp(log) / std::sqrt(2 * std::numbers::pi * dx * (dn - dx) / dn);
}

// P(X <= j) for j below the middle, where each term is smaller than the one after
// it: summed from j downwards, each term from the last by C(n, i-1) = C(n, i) i / (n-i+1),
// until the rest no longer changes the sum.
double LowerTailBelowMiddle(std::uint64_t n, std::uint64_t j) {
    double term = HalfBinomialTerm(n, j);
    double sum = 0;
    for (std::uint64_t i = j;; --i) {
        sum += term;
        if (i == 0 || term < sum * 1e-18) return sum;
        term *= static_cast<double>(i) / static_cast<double>(n - i + 1);
    }
}

}  // namespace

double HalfBinomialLowerTail(std::uint64_t n, std::uint64_t j) {
    if (j >= n) return 1.0;
    if (2 * j < n) return LowerTailBelowMiddle(n, j);
    // P(X <= j) = 1 - P(X >= j + 1) = 1 - P(X <= n - j - 1), heads and tails alike.
    return 1.0 - LowerTailBelowMiddle(n, n - j - 1);
}

std::uint64_t MedianIntervalRank(std::uint64_t n) {
    // P(X <= 0) = 2^-n is above 0.025 for n <= 5.
    if (n < 6) return 0;
    // Start from the normal approximation of k - 1, n/2 - 1.96 sqrt(n)/2 - 1/2, a
    // little low, then step to the exact answer.
    const double guess = static_cast<double>(n) / 2 - 0.98 * std::sqrt(static_cast<double>(n)) - 1;
    std::uint64_t below = guess > 0 ? static_cast<std::uint64_t>(guess) : 0;  // k - 1
    while (below > 0 && HalfBinomialLowerTail(n, below) > kTail) --below;
    while (HalfBinomialLowerTail(n, below + 1) <= kTail) ++below;
    return below + 1;
}

}  // namespace tarvonel
