/*
 * Feeds SNR values one by one, with a repeat count and by merging, and checks the median, maximum
 * and total after these steps.
 */
#include "analysis/snr_counts.h"

#include <gtest/gtest.h>


namespace tarvonel {
namespace {

TEST(SnrCounts, MedianOfOddAndEvenCountsAndMerges) {
    SnrCounts counts;
    EXPECT_EQ(counts.Median(), std::nullopt);
    EXPECT_EQ(counts.Max(), std::nullopt);
    for (double db : {12.0, -3.0, 7.0}) counts.Add(db);
    EXPECT_EQ(counts.Median(), 7.0);  // -3 7 12
    SnrCounts more;
    more.Add(8.0);
    counts.Merge(more);
    EXPECT_EQ(counts.Median(), 7.5);  // -3 7 8 12
    // more still holds its 8, so the second merge counts that 8 again: 4 + 4 = 8 values, median (8
    // + 12) / 2 = 10.
    more.Add(30.0, 3);                // 8 30 30 30
    counts.Merge(more);               // -3 7 8 8 12 30 30 30
    EXPECT_EQ(counts.Median(), 10.0);
    EXPECT_EQ(counts.Max(), 30.0);
    EXPECT_EQ(counts.Total(), 8u);
}

}  // namespace
}  // namespace tarvonel
