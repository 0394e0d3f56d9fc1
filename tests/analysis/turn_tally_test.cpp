/*
 * Compares two antennas of one station that transmit in alternate turns. TurnsRead sends the
 * fixture's day through CompareTurns with a given TurnPlan, and the tests check the pairs that
 * come back by way of the table, the partner list, the verdicts and the warning about a dominant
 * skimmer. The plan's first antenna, start and end decide which spots meet, so the same day gives
 * different pairs in each test. The remaining tests cover turn lengths and the parsing of the
 * antenna names.
 */
#include <gtest/gtest.h>

#include "analysis/compare_table.h"
#include "analysis/turn_tally.h"
#include "analysis/tally_reading.h"
#include "common/utc_time.h"
#include "test_support.h"
#include "turns_day.h"

namespace tarvonel {
namespace {

// The plan holds the turn length in minutes, whether A begins, and an optional start and end. Both
// antennas share the call QT1TT, so the two names given here are what tells the sides apart in the
// results.
ComparePairs TurnsRead(const test::TurnsDay& day, const TurnPlan& plan, unsigned jobs = 1) {
    RoadSetup setup;
    setup.query = SpotQuery{Side::Heard, {"QT1TT"}, false};
    setup.refGrid = "JJ00";
    setup.dataFolder = day.dir.path();
    setup.jobs = jobs;
    return CompareTurns(ExpandSpotInputs({day.dir / "day.csv"}), setup, plan, {"Yagi", "Vertical"});
}

// The text must be a valid time: the optional result is dereferenced without a check.
std::int64_t At(const char* text) { return *ParseUtcTime(text); }

// The figures are worked out by hand beside the fixture (turns_day.h).
TEST(Turns, AFirstPairsEachATurnWithTheBTurnAfterItInTimeOrder) {
    const test::TurnsDay day;
    const ComparePairs pairs = TurnsRead(day, TurnPlan{10, true, std::nullopt, std::nullopt});
    // The six differences are -3 -1 2 3 5 10: median (2 + 3) / 2 = 2.5, four above zero, two
    // below, and SA1AA's share 4 / 6 = 0.667. Six values just allow a 95% interval, from the
    // lowest to the highest: the chance that they all fall on one side of the true median is 2 /
    // 64, about 3%. With the five of 20m it is 2 / 32, about 6%, so the interval fields stay
    // empty.
    EXPECT_EQ(CompareTableCsv(BuildCompareRows(pairs)),
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,6,2.5,-3,10,4,2,0,3,0.667\n"
              "40m,0,360,1,-3,,,0,1,0,1,1\n"
              "20m,0,360,5,3,,,4,1,0,3,0.6\n");
    EXPECT_EQ(PartnerTableCsv(pairs),
              "skimmer,pairs,median_db,ci_low_db,ci_high_db\n"
              "SA1AA,4,3.5,,\n"  // -3 2 5 10
              "SB1BB,1,3,,\n"
              "SC1CC,1,-1,,\n");
    // The second line appears because SA1AA gives more than half of the pairs. Without it 3 and -1
    // are left, too few for an interval.
    EXPECT_EQ(CompareVerdicts(pairs),
              "# no difference shown (95%: -3 to 10, 6 pairs from 3 skimmers)\n"
              "# without SA1AA: too few pairs for an interval (2 pairs from 2 skimmers)\n");
    EXPECT_EQ(DominanceWarning(pairs, "SA1AA"), "SA1AA gives 4 of the 6 pairs, more than half: the verdict without it follows");
    EXPECT_EQ(pairs.calls, (std::array<std::string, 2>{"Yagi", "Vertical"}));
    EXPECT_EQ(pairs.station, "QT1TT");
    EXPECT_EQ(pairs.spots, (std::array<std::uint64_t, 2>{10, 9}));  // in A's turns, in B's
    EXPECT_EQ(pairs.firstTime, At("2017-07-17 00:03:00"));
    EXPECT_EQ(pairs.lastTime, At("2017-07-17 01:00:00"));
}

TEST(Turns, BFirstMakesTheOddTurnsA) {
    const test::TurnsDay day;
    const ComparePairs pairs = TurnsRead(day, TurnPlan{10, false, std::nullopt, std::nullopt}, 2);
    EXPECT_EQ(CompareTableCsv(BuildCompareRows(pairs)),
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,4,-2,,,1,3,0,3,0.5\n"
              "20m,0,360,4,-2,,,1,3,0,3,0.5\n");
    EXPECT_EQ(DominantPartner(pairs), std::nullopt);  // SA1AA's 2 of 4 is not more than half
    EXPECT_EQ(CompareVerdicts(pairs), "# too few pairs for an interval (4 pairs from 3 skimmers)\n");
}

// From 00:20 to 00:40 only turns 2 and 3 of the day count, as turns 0 and 1:
// SA1AA 20m 18-16 = 2, 22-12 = 10; SC1CC's 9 at 00:25 meets only a 40m spot.
// A start off the whole turns moves every boundary: from 00:05, turn 0 is
// 00:05-00:14 (A), 1 00:15-00:24 (B), 2 00:25-00:34 (A), 3 00:35-00:44 (B), ...
//   SA1AA 20m 15 (00:13, t0) - 18 (00:23, t1) = -3; t2 holds 22 (00:27) and 16
//             (00:31), t3 only 12 (00:36): 22 - 12 = 10
//   SA1AA 40m 9 (00:05) and 12 (00:14) share turn 0; SB1BB's three early spots too
//   SC1CC 20m 9 (00:25, t2) - 11 (00:44, t3) = -2
// SA1AA gives 2 of the 3.
TEST(Turns, StartAndEndBoundTheTurns) {
    const test::TurnsDay day;
    // The two differences 2 and 10 give the median 6, and both come from SA1AA, hence the share of
    // 1.
    const ComparePairs window = TurnsRead(day, TurnPlan{10, true, At("2017-07-17 00:20:00"), At("2017-07-17 00:40:00")});
    EXPECT_EQ(CompareTableCsv(BuildCompareRows(window)),
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,2,6,,,2,0,0,1,1\n"
              "20m,0,360,2,6,,,2,0,0,1,1\n");
    // Spots without a match count too: A's are 18, 22 and SC1CC's 9, B's are 16, 12 and the one on
    // 40m.
    EXPECT_EQ(window.spots, (std::array<std::uint64_t, 2>{3, 3}));
    // The differences are -3, 10 and -2. Spots pair one to one in time order, so the 16 in t2
    // finds no match once 22 has met 12.
    const ComparePairs shifted = TurnsRead(day, TurnPlan{10, true, At("2017-07-17 00:05:00"), std::nullopt});
    EXPECT_EQ(CompareVerdicts(shifted),
              "# too few pairs for an interval (3 pairs from 2 skimmers)\n"
              "# without SA1AA: too few pairs for an interval (1 pair from 1 skimmer)\n");
}

TEST(Turns, ShortTurnsAreExplainedAndTurnLengthChecked) {
    EXPECT_EQ(ShortTurnText(5),
              "turns of 5 minutes give few pairs: a skimmer spots a station again on the same frequency only after 10 "
              "minutes, so most such turns hold no new spot unless the station moves a little in frequency");
    // Ten minutes is the first length without a remark, as a skimmer may spot the station again by
    // then.
    EXPECT_EQ(ShortTurnText(10), "");
    EXPECT_EQ(test::ErrorOf([] { CheckTurnMinutes(0); }), "The turn must be a whole number of minutes from 1 to 1440 (got 0)");
    // 1440, a whole day, is still allowed; ErrorOf gives this text when nothing is thrown.
    EXPECT_EQ(test::ErrorOf([] { CheckTurnMinutes(1440); }), "(no error)");
}

// One text and the names expected from it, where nullopt means that the text is refused. An empty
// text is not refused: it gives two stock names.
struct NamesCase {
    const char* name;
    const char* text;
    std::optional<std::array<std::string, 2>> names;
};

class AntennaNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(AntennaNamesTest, TwoDifferentNamesSplitByAComma) { EXPECT_EQ(AntennaNames(GetParam().text), GetParam().names); }

// Blanks around a name are dropped before it is judged, so "Yagi, " has an empty second name and
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, AntennaNamesTest,
    ::testing::Values(NamesCase{"two", " Yagi , Vertical ", std::array<std::string, 2>{"Yagi", "Vertical"}},
                      NamesCase{"none_given", "", std::array<std::string, 2>{"antenna A", "antenna B"}},
                      NamesCase{"one", "Yagi", std::nullopt}, NamesCase{"three", "a,b,c", std::nullopt},
                      NamesCase{"same", "Yagi,Yagi", std::nullopt}, NamesCase{"empty_b", "Yagi, ", std::nullopt}),
    test::RowName);

}  // namespace
}  // namespace tarvonel
