/*
 * Runs the program's compare command on one fixed day of spots and checks its exit code and
 * printed text exactly. The fixture supplies the command, day file, grid and heard call, so a test
 * passes just the options it is about. Good runs print CSV rows followed by "#" verdict lines,
 * with warnings on standard error; refused ones exit with 2 and leave standard output empty.
 */
#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"
#include "turns_day.h"

namespace tarvonel {
namespace {

// The figures are worked out by hand beside the fixture (turns_day.h).
class CliCompareTurnsTest : public ::testing::Test {
protected:
    test::ProgramResult Run(std::vector<std::string> args) {
        // --heard last: a call given first in `args` is its second.
        args.insert(args.begin(), {"compare", "day.csv", "--grid", "JJ00", "--heard", "QT1TT"});
        return test::RunProgram(TARVONEL_CLI, std::move(args), day.dir.path());
    }
    test::TurnsDay day;
};

// Six pairs are enough for an interval and the five on 20m are not, so those ci fields stay empty.
// top_share is the busiest skimmer's part: 4 of 6 is 0.667, 3 of 5 is 0.6, so SA1AA's fourth pair
// is the one on 40m. The warning judges all bands together and so comes once.
TEST_F(CliCompareTurnsTest, OneSkimmerWithMostPairsIsWarnedOfAndLeftOutOnce) {
    const auto result = Run({"--turns", "10", "--first", "A", "--names", "Yagi,Vertical"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,6,2.5,-3,10,4,2,0,3,0.667\n"
              "40m,0,360,1,-3,,,0,1,0,1,1\n"
              "20m,0,360,5,3,,,4,1,0,3,0.6\n"
              "# no difference shown (95%: -3 to 10, 6 pairs from 3 skimmers)\n"
              "# without SA1AA: too few pairs for an interval (2 pairs from 2 skimmers)\n");
    EXPECT_EQ(result.err, "warning: SA1AA gives 4 of the 6 pairs, more than half: the verdict without it follows\n");
}

TEST_F(CliCompareTurnsTest, PerSkimmerRows) {
    const auto result = Run({"--turns", "10", "--first", "B", "--per-skimmer"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // SA1AA -3 6, SB1BB -4, SC1CC -1.
    EXPECT_EQ(result.out,
              "skimmer,pairs,median_db,ci_low_db,ci_high_db\n"
              "SA1AA,2,1.5,,\n"
              "SB1BB,1,-4,,\n"
              "SC1CC,1,-1,,\n"
              "# too few pairs for an interval (4 pairs from 3 skimmers)\n");
    // SA1AA gives 2 of the 4 pairs, exactly half; the warning needs more than half.
    EXPECT_EQ(result.err, "");
}

// Five-minute turns from 00:00: only SA1AA's 18 (00:23) - 22 (00:27) = -4 and
// 16 (00:31) - 12 (00:36) = 4 pair.
TEST_F(CliCompareTurnsTest, TurnsUnderTenMinutesOnlyWithForce) {
    const auto refused = Run({"--turns", "5", "--first", "A"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "Refused: turns of 5 minutes give few pairs: a skimmer spots a station again on the same frequency only "
              "after 10 minutes, so most such turns hold no new spot unless the station moves a little in frequency. "
              "Give --force to compare them all the same\nRun with --help for more information.\n");
    // With --force the refusal's reason becomes a warning. The median of -4 and 4 is 0, yet
    // "equal" stays 0, since that column counts pairs and not the median.
    const auto forced = Run({"--turns", "5", "--first", "A", "--force"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(forced.out,
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,2,0,,,1,1,0,1,1\n"
              "20m,0,360,2,0,,,1,1,0,1,1\n"
              "# too few pairs for an interval (2 pairs from 1 skimmer)\n"
              "# without SA1AA: no pair\n");
    EXPECT_EQ(forced.err,
              "warning: turns of 5 minutes give few pairs: a skimmer spots a station again on the same frequency only "
              "after 10 minutes, so most such turns hold no new spot unless the station moves a little in frequency\n"
              "warning: SA1AA gives 2 of the 2 pairs, more than half: the verdict without it follows\n");
}

// The window holds one A turn (00:20 to 00:30) and one B turn (00:30 to 00:40), whether ten-minute
// turns are counted from --start or from midnight.
TEST_F(CliCompareTurnsTest, StartAndEndAsUtcMinutes) {
    const auto result = Run({"--turns", "10", "--first", "A", "--start", "2017-07-17 00:20", "--end", "2017-07-17 00:40"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,2,6,,,2,0,0,1,1\n"
              "20m,0,360,2,6,,,2,0,0,1,1\n"
              "# too few pairs for an interval (2 pairs from 1 skimmer)\n"
              "# without SA1AA: no pair\n");
}

using test::UsageCase;

// Takes Run from the fixture and GetParam from the interface, so refused command lines meet the
// same day file as the good ones.
class CliCompareTurnsUsageTest : public CliCompareTurnsTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliCompareTurnsUsageTest, OneLineAndExitTwo) {
    const auto result = Run(GetParam().args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(GetParam().error) + "\nRun with --help for more information.\n");
}

// Each row breaks one rule. 1441 is one past the 1440 minutes of a day, and an --end equal to
// --start is refused like an earlier one. QT2TT stands first in its rows so that it lands behind
// --heard QT1TT as a second call; in the last row this makes an ordinary comparison of two calls,
// leaving --names as the one mistake.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliCompareTurnsUsageTest,
    ::testing::Values(
        UsageCase{"no_first", {"--turns", "10"}, "--turns requires --first"},
        UsageCase{"first_c", {"--turns", "10", "--first", "C"}, "--first must be A or B: the antenna of the first turn (got C)"},
        UsageCase{"turn_past_a_day", {"--turns", "1441", "--first", "A"},
                  "The turn must be a whole number of minutes from 1 to 1440 (got 1441)"},
        UsageCase{"two_calls", {"QT2TT", "--turns", "10", "--first", "A"},
                  "--turns compares one call's two antennas: give one call, --heard CALL"},
        UsageCase{"slot_too", {"--turns", "10", "--first", "A", "--slot", "5"}, "--slot excludes --turns"},
        UsageCase{"start_without_minutes", {"--turns", "10", "--first", "A", "--start", "2017-07-17"},
                  "--start must be a UTC time YYYY-MM-DD HH:MM (got 2017-07-17)"},
        UsageCase{"end_before_start",
                  {"--turns", "10", "--first", "A", "--start", "2017-07-17 00:20", "--end", "2017-07-17 00:20"},
                  "--end must come after --start"},
        UsageCase{"one_name", {"--turns", "10", "--first", "A", "--names", "Yagi"},
                  "--names must be two different names, A's and B's, split by a comma (got Yagi)"},
        UsageCase{"names_without_turns", {"QT2TT", "--names", "Yagi,Vertical"}, "--names requires --turns"}),
    test::RowName);

}  // namespace
}  // namespace tarvonel
