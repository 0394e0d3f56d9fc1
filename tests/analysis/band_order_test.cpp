/*
 * Tests band ordering, band ranks and the lookup of a band by frequency. Known bands run from
 * 2200m to 2m, lowest frequency first and whatever the letter case; other names follow them in
 * text order. Two tables drive parameterized tests, while the plain tests sort a whole list and
 * check single ranks.
 */
#include "analysis/band_order.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

struct BandPair {
    const char* name;
    const char* first;
    const char* second;
    bool before;  // first sorts before second
};

class BandBeforeTest : public ::testing::TestWithParam<BandPair> {};

TEST_P(BandBeforeTest, OrdersByFrequency) {
    const BandPair& p = GetParam();
    EXPECT_EQ(BandBefore(p.first, p.second), p.before) << p.first << " before " << p.second;
}

// Ties are listed both ways round because std::sort needs a strict order: neither 20M before 20m
// nor the reverse. The row with 20m and 17m tells the ranking from text order, which would put 17m
// first.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BandBeforeTest,
    ::testing::Values(BandPair{"lowest_before_highest", "2200m", "2m", true},
                      BandPair{"highest_not_before_lowest", "2m", "2200m", false},
                      BandPair{"160m_before_80m_unlike_text", "160m", "80m", true},
                      BandPair{"20m_before_17m", "20m", "17m", true},
                      BandPair{"10m_before_6m", "10m", "6m", true},
                      BandPair{"same_band_not_before_itself", "40m", "40m", false},
                      BandPair{"case_ignored_for_known_bands", "40M", "20m", true},
                      BandPair{"same_band_other_case_is_a_tie", "20M", "20m", false},
                      BandPair{"same_band_other_case_is_a_tie_back", "20m", "20M", false},
                      BandPair{"known_before_other", "2m", "70cm", true},
                      BandPair{"other_after_known", "70cm", "2200m", false},
                      BandPair{"empty_name_is_another_name", "2m", "", true},
                      BandPair{"others_in_text_order", "23cm", "70cm", true},
                      BandPair{"others_in_text_order_back", "70cm", "23cm", false},
                      BandPair{"all_is_another_name", "10m", "all", true}),
    test::RowName);

TEST(BandOrder, SortsAMixedListByFrequency) {
    std::vector<std::string> bands = {"70cm", "10m", "2m",  "160M", "630m", "12m", "15m",  "17m", "20m",
                                      "30m",  "40m", "60m", "80m",  "6m",   "4m",  "2200m", "23cm"};
    std::sort(bands.begin(), bands.end(), [](const std::string& a, const std::string& b) { return BandBefore(a, b); });
    // Sorting moves the names but leaves their spelling, so 160M stays in capitals between 630m
    // and 80m. 23cm comes before 70cm by text, although it is the higher frequency.
    EXPECT_EQ(bands, (std::vector<std::string>{"2200m", "630m", "160M", "80m", "60m", "40m", "30m", "20m", "17m", "15m",
                                               "12m", "10m", "6m", "4m", "2m", "23cm", "70cm"}));
}

TEST(BandOrder, RankOfKnownAndOtherNames) {
    EXPECT_EQ(BandRank("2200m"), 0);
    // Counted from 0 at 2200m: 630m is 1, 160m 2, 80m 3, 60m 4, 40m 5, 30m 6 and 20m 7.
    EXPECT_EQ(BandRank("20M"), 7);
    EXPECT_EQ(BandRank("2m"), 14);
    // Names must match whole: neither a missing m nor a trailing space is forgiven. The -1 is
    // lower than every known rank while other names sort last, so comparing bare ranks would not
    // give the order BandBefore must keep.
    EXPECT_EQ(BandRank("2"), -1);
    EXPECT_EQ(BandRank("20m "), -1);
    EXPECT_EQ(BandRank("all"), -1);
}

// A frequency in kHz and the band expected for it; an empty band means that the frequency lies in
// none, as 9000 does between 40m and 30m.
struct FrequencyBand {
    const char* name;
    double kHz;
    const char* band;
};

class BandOfFrequencyTest : public ::testing::TestWithParam<FrequencyBand> {};

// The 40m row sits exactly on 7000, so the lower edge must count as inside the band.
TEST_P(BandOfFrequencyTest, NamesTheBand) {
    EXPECT_EQ(BandOfFrequency(GetParam().kHz), GetParam().band);
}

// Frequencies as the real archive's days give them with their band.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, BandOfFrequencyTest,
    ::testing::Values(FrequencyBand{"160m_low", 1802.5, "160m"}, FrequencyBand{"80m_edge", 3500.1, "80m"},
                      FrequencyBand{"60m", 5260, "60m"}, FrequencyBand{"40m_edge", 7000, "40m"},
                      FrequencyBand{"30m", 10149.1, "30m"}, FrequencyBand{"20m", 14140.9, "20m"},
                      FrequencyBand{"17m", 18068.7, "17m"}, FrequencyBand{"15m", 21150.2, "15m"},
                      FrequencyBand{"12m", 24892.3, "12m"}, FrequencyBand{"10m", 28322.5, "10m"},
                      FrequencyBand{"6m", 50483, "6m"}, FrequencyBand{"4m", 70170.9, "4m"},
                      FrequencyBand{"2m", 144270, "2m"}, FrequencyBand{"23cm", 1294068.2, "23cm"},
                      FrequencyBand{"between_bands", 9000, ""}, FrequencyBand{"zero", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvonel
