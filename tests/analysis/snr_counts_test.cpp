#include "analysis/snr_counts.h"

#include <gtest/gtest.h>

#include "analysis/band_order.h"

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
    more.Add(30.0, 3);                // 8 30 30 30
    counts.Merge(more);               // -3 7 8 8 12 30 30 30
    EXPECT_EQ(counts.Median(), 10.0);
    EXPECT_EQ(counts.Max(), 30.0);
    EXPECT_EQ(counts.Total(), 8u);
}

TEST(BandOrder, FrequencyOrderThenTextAnyCase) {
    const std::vector<std::string> sorted = {"2200m", "630m", "160M", "80m", "60m", "40m", "30m", "20m", "17m",
                                             "15m",   "12m",  "10m",  "6m",  "4m",  "2m",  "70cm", "vlf"};
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            EXPECT_EQ(BandBefore(sorted[i], sorted[j]), i < j) << sorted[i] << " " << sorted[j];
        }
    }
    EXPECT_FALSE(BandBefore("20M", "20m"));
    EXPECT_FALSE(BandBefore("20m", "20M"));
}

}  // namespace
}  // namespace tarvonel
