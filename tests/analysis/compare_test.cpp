#include <gtest/gtest.h>

#include "analysis/compare_table.h"
#include "analysis/compare_tally.h"
#include "analysis/tally_reading.h"
#include "compare_day.h"
#include "spot_fixture.h"
#include "test_support.h"

namespace tarvonel {
namespace {

ComparePairs CompareDaysRead(const test::CompareDays& days, const std::vector<std::string>& files, unsigned jobs,
                             int slot = kDefaultSlotMinutes) {
    RoadSetup setup;
    setup.query = SpotQuery{Side::Heard, {"QA1AA", "QB2BB"}, false};
    setup.refGrid = "JJ00";
    setup.dataFolder = days.dir.path();
    setup.jobs = jobs;
    std::vector<std::filesystem::path> paths;
    for (const std::string& file : files) paths.push_back(days.dir / file);
    return CompareCalls(ExpandSpotInputs(paths), setup, slot);
}

TEST(Compare, PairsMediansAndIntervalsOfTwoDays) {
    const test::CompareDays days;
    for (unsigned jobs : {1u, 2u}) {
        const ComparePairs pairs = CompareDaysRead(days, {"day1.csv", "day2.csv"}, jobs);
        EXPECT_EQ(CompareTableCsv(BuildCompareRows(pairs)), test::kCompareDaysTable) << jobs << " jobs";
        EXPECT_EQ(CompareTableCsv(BuildCompareRows(pairs, 90)), test::kCompareDaysSectorTable) << jobs << " jobs";
        EXPECT_EQ(CompareVerdict(pairs, BuildCompareRows(pairs).front()), "# no difference shown (95%: -2 to 5, 9 pairs from 4 skimmers)");
        EXPECT_EQ(pairs.PairsWithoutBearing(), 1u);
        // With an SNR and a valid time: A 14 of 15 lines, B 16 of 17 (day 2's two included).
        EXPECT_EQ(pairs.spots, (std::array<std::uint64_t, 2>{14, 16}));
        EXPECT_EQ(pairs.calls, (std::array<std::string, 2>{"QA1AA", "QB2BB"}));
        EXPECT_EQ(pairs.grid, "JJ00");
    }
}

// P9's A spot is in day 1, its B spot in day 2: only the whole makes it a pair.
TEST(Compare, AKeyAcrossTwoInputsPairsOnlyInTheWhole) {
    const test::CompareDays days;
    EXPECT_EQ(CompareDaysRead(days, {"day1.csv"}, 1).Pairs(), 8u);
    const ComparePairs second = CompareDaysRead(days, {"day2.csv"}, 1);
    EXPECT_EQ(second.Pairs(), 0u);
    EXPECT_EQ(CompareTableCsv(BuildCompareRows(second, 30)),
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,0,,,,0,0,0,0,\n");
    EXPECT_EQ(CompareVerdict(second, BuildCompareRows(second).front()), "# no pair");
    EXPECT_EQ(NoPairText(second), "QA1AA (0 spots with an SNR) and QB2BB (2) share no skimmer, band and 10-minute slot");
}

// A's spot at minute 0 and B's at minute 59 of the hour; times before 1970 round
// down too (-1 s and -60 s are minute -1, -61 s is minute -2).
TEST(Compare, SlotsAreWholeMinutesSince1970RoundedDown) {
    struct Spot {
        int call;
        double snr;
        std::int64_t time;
    };
    auto pairsOf = [](const std::vector<Spot>& spots, int slot) {
        CompareTally tally(0, slot);
        for (const Spot& s : spots) {
            test::HandSpot hand;
            hand.snr = s.snr;
            hand.time = s.time;
            KeptSpot kept = hand.Kept();
            kept.call = s.call;
            tally.Keep(kept);
        }
        return tally.Pairs().Pairs();
    };
    const std::vector<Spot> hour{{0, 10, 0}, {1, 4, 59 * 60 + 59}};
    EXPECT_EQ(pairsOf(hour, 60), 1u);
    EXPECT_EQ(pairsOf(hour, 59), 0u);
    EXPECT_EQ(pairsOf(hour, 1), 0u);
    EXPECT_EQ(pairsOf({{0, 10, -1}, {1, 4, -60}}, 1), 1u);
    EXPECT_EQ(pairsOf({{0, 10, -61}, {1, 4, -60}}, 1), 0u);
    EXPECT_EQ(pairsOf({{0, 10, -61}, {1, 4, -60}}, 2), 1u);  // minutes -2 and -1 are slot -1
}

TEST(Compare, SlotOutsideADayIsRefused) {
    for (int bad : {0, -10, 1441}) {
        EXPECT_EQ(test::ErrorOf([&] { CheckSlotMinutes(bad); }),
                  "The slot must be a whole number of minutes from 1 to 1440 (got " + std::to_string(bad) + ")");
    }
    for (int good : {1, 10, 1440}) EXPECT_EQ(test::ErrorOf([&] { CheckSlotMinutes(good); }), "(no error)");
}

// Groups of pairs made by hand, one difference each, each from a skimmer of its own.
ComparePairs PairsWith(const std::vector<double>& differences) {
    ComparePairs pairs;
    pairs.calls = {"DL1ABC", "DL2XYZ"};
    pairs.bands = {"20m"};
    std::vector<PartnerPairs> partners;
    for (double d : differences) {
        partners.push_back(PartnerPairs{"S" + std::to_string(partners.size() + 10), kNoBearing, {}});
        partners.back().bands[0].Add(d);
    }
    SetPartnerPairs(pairs, std::move(partners));
    return pairs;
}

struct VerdictCase {
    const char* name;
    std::vector<double> differences;
    const char* verdict;
};

class CompareVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(CompareVerdictTest, SaysWhereTheIntervalLies) {
    const ComparePairs pairs = PairsWith(GetParam().differences);
    EXPECT_EQ(CompareVerdict(pairs, BuildCompareRows(pairs).front()), GetParam().verdict);
}

// n = 6 and 7: k = 1, the interval is the smallest to the largest difference.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareVerdictTest,
    ::testing::Values(
        VerdictCase{"a_louder", {1, 4, 2, 1, 3, 2}, "# DL1ABC louder by 2 dB (95%: 1 to 4, 6 pairs from 6 skimmers)"},
        VerdictCase{"b_louder_told_as_b_minus_a", {-1, -2, -2.5, -3, -4, -5, -6},
                    "# DL2XYZ louder by 3 dB (95%: 1 to 6, 7 pairs from 7 skimmers)"},
        VerdictCase{"zero_inside", {-1, 0, 0.5, 1, 2, 2.5}, "# no difference shown (95%: -1 to 2.5, 6 pairs from 6 skimmers)"},
        VerdictCase{"zero_at_the_edge", {0, 1, 1, 2, 2, 3}, "# no difference shown (95%: 0 to 3, 6 pairs from 6 skimmers)"},
        VerdictCase{"five_pairs", {1, 2, 3, 4, 5}, "# too few pairs for an interval (5 pairs from 5 skimmers)"},
        VerdictCase{"one_pair", {1}, "# too few pairs for an interval (1 pair from 1 skimmer)"}),
    test::RowName);

TEST(Compare, QuarterDecibelMediansAndNoNegativeZero) {
    // Differences of half a dB (medians of whole-dB SNRs) give a median of a quarter:
    // (0 + 1.5) / 2. -0 and 0 are one value, neither louder.
    const ComparePairs pairs = PairsWith({1.5, 2, -0.0, 0.0});
    EXPECT_EQ(CompareTableCsv(BuildCompareRows(pairs)),
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,4,0.75,,,2,0,2,4,0.25\n"
              "20m,0,360,4,0.75,,,2,0,2,4,0.25\n");
}

// 20m: SA1AA gives 4 of its 6 pairs (1, 2, 3, 4; SB1BB 5, SC1CC 6); 40m: six 0 dB
// pairs from six skimmers. Of all 12 pairs SA1AA gives 4, not more than half: the
// verdict of all stays as it was (sorted 0 x6, 1..6: median 0.5; of 12 values the
// interval runs from the 3rd to the 10th, P(X <= 2) = 79/4096 < 2.5%: 0 to 4), and
// the 20m line follows, its verdict without SA1AA that of 5 and 6.
TEST(Compare, ABandOnePartnerDominatesIsToldOfByItself) {
    ComparePairs pairs;
    pairs.calls = {"DL1ABC", "DL2XYZ"};
    pairs.bands = {"20m", "40m"};
    std::vector<PartnerPairs> partners;
    auto add = [&](const std::string& call, std::size_t band, std::vector<double> differences) {
        partners.push_back(PartnerPairs{call, kNoBearing, {}});
        for (double d : differences) partners.back().bands[band].Add(d);
    };
    add("SA1AA", 0, {1, 2, 3, 4});
    add("SB1BB", 0, {5});
    add("SC1CC", 0, {6});
    for (int i = 0; i < 6; ++i) add("SD" + std::to_string(i) + "DD", 1, {0});
    SetPartnerPairs(pairs, std::move(partners));
    EXPECT_EQ(DominantPartner(pairs), std::nullopt);
    EXPECT_EQ(DominantPartner(pairs, 0), "SA1AA");
    EXPECT_EQ(DominantPartner(pairs, 1), std::nullopt);
    EXPECT_EQ(CompareVerdicts(pairs),
              "# no difference shown (95%: 0 to 4, 12 pairs from 9 skimmers)\n"
              "# 20m: SA1AA gives 4 of the 6 pairs, more than half; without it: too few pairs for an interval "
              "(2 pairs from 2 skimmers)\n");
    EXPECT_EQ(DominanceWarnings(pairs),
              std::vector<std::string>{"on 20m, SA1AA gives 4 of the 6 pairs, more than half: the band's verdict without it follows"});
}

}  // namespace
}  // namespace tarvonel
