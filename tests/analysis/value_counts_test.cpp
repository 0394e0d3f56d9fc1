/*
 * Fills a counter with unsorted and repeated values, asks for ranks and for the counts around
 * zero, then clears and reuses the same object.
 */
#include "analysis/value_counts.h"

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

TEST(ValueCounts, RanksAndCountsAroundAValue) {
    ValueCounts counts;
    for (double db : {2.5, -1.0, 0.0, 2.5, -0.0, 4.0, -1.0}) counts.Add(db);  // -1 -1 0 0 2.5 2.5 4
    EXPECT_EQ(counts.Total(), 7u);
    // Ranks start at 1 and follow the sorted order, repeats included, so At(7) is the last of the
    // seven.
    EXPECT_EQ(counts.At(1), -1.0);
    EXPECT_EQ(counts.At(3), 0.0);
    EXPECT_EQ(counts.At(5), 2.5);
    EXPECT_EQ(counts.At(7), 4.0);
    EXPECT_EQ(counts.Median(), 0.0);
    EXPECT_EQ(counts.Below(0.0), 2u);
    EXPECT_EQ(counts.Equal(0.0), 2u);  // 0 and -0 share one counter
    EXPECT_EQ(counts.Above(0.0), 3u);
    EXPECT_EQ(counts.Max(), 4.0);
    counts.Clear();
    EXPECT_EQ(counts.Total(), 0u);
    EXPECT_EQ(counts.Median(), std::nullopt);
    // Neither the earlier 4 nor a starting value of 0 may show through as the maximum.
    counts.Add(-6.0, 2);
    EXPECT_EQ(counts.Median(), -6.0);
    EXPECT_EQ(counts.Max(), -6.0);
}

}  // namespace
}  // namespace tarvonel
