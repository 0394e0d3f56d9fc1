#include "analysis/median_interval.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

// Expected ranks worked out exactly with Python's integers, not with this code:
// k is the largest with 40 * sum(comb(n, i) for i < k) <= 2**n. For n up to
// 10000 the whole sum; for 10^5 and 10^6 the sum from k downwards until a
// geometric bound of the rest could not change the answer. The small ones agree
// with the printed tables of the sign test's interval (n = 9: d(2) to d(8),
// n = 100: d(40) to d(61)). 417, 2109 and 2656 are the n up to 3000 where
// P(X <= k-1) or P(X <= k) lies nearest 0.025 (2656: P(X <= 1277) = 0.0250005356),
// where a rough tail would pick the wrong k.
struct RankCase {
    const char* name;
    std::uint64_t n;
    std::uint64_t k;
};

class MedianIntervalRankTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(MedianIntervalRankTest, IsTheLargestKWithTheTailAtMost2Point5Percent) {
    EXPECT_EQ(MedianIntervalRank(GetParam().n), GetParam().k);
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, MedianIntervalRankTest,
    ::testing::Values(RankCase{"none_of_0", 0, 0}, RankCase{"none_of_1", 1, 0}, RankCase{"none_of_5", 5, 0},
                      RankCase{"n6", 6, 1}, RankCase{"n7", 7, 1}, RankCase{"n8", 8, 1}, RankCase{"n9", 9, 2},
                      RankCase{"n10", 10, 2}, RankCase{"n11", 11, 2}, RankCase{"n12", 12, 3},
                      RankCase{"n15", 15, 4}, RankCase{"n20", 20, 6}, RankCase{"n25", 25, 8},
                      RankCase{"n30", 30, 10}, RankCase{"n50", 50, 18}, RankCase{"n100", 100, 40},
                      RankCase{"near_the_edge_417", 417, 188}, RankCase{"n1000", 1000, 469},
                      RankCase{"near_the_edge_2109", 2109, 1010}, RankCase{"near_the_edge_2656", 2656, 1277},
                      RankCase{"n10000", 10000, 4902}, RankCase{"n100000", 100000, 49690},
                      RankCase{"a_million", 1000000, 499020}),
    test::RowName);

// Exact fractions (Python's Fraction of the sums of comb): 11/1024, 5425/262144,
// 319/512, 121/128; the large ones as the nearest doubles of their fractions. The
// tail is computed through logarithms and exponentials, whose last bits differ
// between C libraries: it must hold 1e-14 of the value.
TEST(HalfBinomialLowerTail, MatchesExactFractions) {
    struct Tail {
        std::uint64_t n, j;
        double exact;
    };
    for (const Tail& t : {Tail{10, 1, 11.0 / 1024}, Tail{20, 5, 5425.0 / 262144}, Tail{10, 5, 319.0 / 512},
                          Tail{10, 7, 121.0 / 128}, Tail{60, 20, 0.00674464686559593},
                          Tail{2109, 1009, 0.024998708354710318}, Tail{2656, 1277, 0.025000535600855522}}) {
        EXPECT_NEAR(HalfBinomialLowerTail(t.n, t.j), t.exact, t.exact * 1e-14) << t.n << " " << t.j;
    }
    EXPECT_EQ(HalfBinomialLowerTail(6, 0), 1.0 / 64);  // 2^-6, no logarithm
    EXPECT_EQ(HalfBinomialLowerTail(10, 10), 1.0);
}

}  // namespace
}  // namespace tarvonel
