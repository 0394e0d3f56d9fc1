/*
 * Runs the command line program's compare command on two made-up days and checks its exit code,
 * standard output and standard error. The table and the verdict lines, which begin with #, go to
 * standard output, while warnings and errors go to standard error. The first tests vary the order
 * of the calls, the sectors and the slot length over the same spots, so their tables can be
 * checked against each other. The usage tests then expect wrong arguments to end with exit code 2
 * and an empty standard output.
 */
#include <gtest/gtest.h>

#include "compare_day.h"
#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

class CliCompareTest : public ::testing::Test {
protected:
    // The program starts in the fixture's folder, so tests name the day files without a path.
    test::ProgramResult Run(std::vector<std::string> args) {
        return test::RunProgram(TARVONEL_CLI, std::move(args), days.dir.path());
    }
    test::CompareDays days;
};

TEST_F(CliCompareTest, PrintsTheTableAndSaysWhoIsLouder) {
    const auto result = Run({"compare", "day1.csv", "day2.csv", "--heard", "QA1AA", "QB2BB", "--grid", "JJ00"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, test::kCompareDaysTable + "# no difference shown (95%: -2 to 5, 9 pairs from 4 skimmers)\n");
    // A verdict of no difference is a result, not a warning, so standard error stays empty.
    EXPECT_EQ(result.err, "");
}

TEST_F(CliCompareTest, SectorRowsFollowEachBand) {
    // Two jobs must not change the figures or the order of the rows.
    const auto result = Run({"compare", "day1.csv", "day2.csv", "--heard", "QA1AA", "QB2BB", "--grid", "JJ00",
                             "--sector", "90", "--jobs", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, test::kCompareDaysSectorTable + "# no difference shown (95%: -2 to 5, 9 pairs from 4 skimmers)\n");
}

// B against A turns every difference round: -6 -5 -4 -4 -3 -2 0 2 3, median d(5) = -3,
// interval d(2) = -5 to d(8) = 2.
TEST_F(CliCompareTest, BAgainstAIsTheMirror) {
    const auto result = Run({"compare", "day1.csv", "day2.csv", "--heard", "QB2BB", "QA1AA", "--grid", "JJ00"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // 40m holds 3 and -2, median 0.5. 20M holds the other seven, -6 -5 -4 -4 -3 0 2, with median
    // -4 and the interval from the lowest to the highest. The signs give its counts: one above
    // zero, five below, one equal. Against A B the louder counts change places, while pairs,
    // skimmers and shares stay as they are.
    EXPECT_EQ(result.out,
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,9,-3,-5,2,2,6,1,4,0.444\n"
              "40m,0,360,2,0.5,,,1,1,0,2,0.5\n"
              "20M,0,360,7,-4,-6,2,1,5,1,4,0.429\n"
              "# no difference shown (95%: -5 to 2, 9 pairs from 4 skimmers)\n");
}

// Hour-long slots join keys: AA1AA 20m 00:00-00:59 holds P1, P2 and the lone A
// spot at 00:20 (A 10 14 20 20, median 17; B 9 15 18 16, median 15.5: d = 1.5);
// CC1CC 20m 00:00-00:59 takes in B's 0 at 00:10 (A 25; B 20 0, median 10: d = 15).
// The other pairs stay: -3 (P3), 0 (P4), 4 (P5), -2 (P7), 2 (P8), 6 (P9).
// All: -3 -2 0 1.5 2 4 6 15, median (1.5 + 2) / 2 = 1.75, k = 1 for n = 8.
// 20M: -2 0 1.5 4 6 15, median (1.5 + 4) / 2 = 2.75, k = 1 for n = 6.
// Skimmers: all 4, AA1AA's 3 of 8 (1.5 -3 6: 0.375); 40m AA1AA and CC1CC (0.5);
// 20M all 4, AA1AA's and BB1BB's 2 of 6 (0.333).
TEST_F(CliCompareTest, LongerSlotsJoinKeys) {
    const auto result =
        Run({"compare", "day1.csv", "day2.csv", "--heard", "QA1AA", "QB2BB", "--grid", "JJ00", "--slot", "60"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The louder counts follow from the signs: of the eight differences five are above zero, two
    // below and one is 0. On 20M it is four, one and one. 40m has two pairs, -3 and 2, too few for
    // an interval, so those fields are empty.
    EXPECT_EQ(result.out,
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,8,1.75,-3,15,5,2,1,4,0.375\n"
              "40m,0,360,2,-0.5,,,1,1,0,2,0.5\n"
              "20M,0,360,6,2.75,-2,15,4,1,1,4,0.333\n"
              "# no difference shown (95%: -3 to 15, 8 pairs from 4 skimmers)\n");
}

TEST_F(CliCompareTest, NoPairIsATableWithAWarning) {
    // --beacon takes the two calls as the receiving side, but in this file they are the stations
    // heard, so neither has a spot to pair.
    const auto result = Run({"compare", "day1.csv", "--beacon", "QA1AA", "QB2BB"});
    // Finding no pair is a valid answer, so the run still succeeds and the reason goes to standard
    // error.
    EXPECT_EQ(result.exitCode, 0);
    // The counts are 0, but the median, interval and share are empty, since they have no value
    // without a pair. The column is called stations, not skimmers, because with --beacon the
    // partners are the stations heard.
    EXPECT_EQ(result.out,
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,stations,top_share\n"
              "all,0,360,0,,,,0,0,0,0,\n"
              "# no pair\n");
    // Both calls are stations heard, not skimmers: each is told which side to choose.
    EXPECT_EQ(result.err,
              "warning: QA1AA is heard in 15 lines: choose \"Heard\"\n"
              "warning: QB2BB is heard in 15 lines: choose \"Heard\"\n"
              "warning: no pair: QA1AA (0 spots with an SNR) and QB2BB (0) share no station heard, band and "
              "10-minute slot\n");
}

using test::UsageCase;

// Takes Run and the day files from CliCompareTest. The parameter comes through WithParamInterface
// because that base is already a gtest fixture; TestWithParam would bring in a second one.
class CliCompareUsageTest : public CliCompareTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliCompareUsageTest, OneLineAndExitTwo) {
    // Each case gives just the arguments after the input file, so a case with none tests a missing
    // side.
    std::vector<std::string> args{"compare", "day1.csv"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto result = Run(args);
    // Exit code 2 marks wrong arguments; a run that fails later, as when a picture cannot be
    // written, ends with 1.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(GetParam().error) + "\nRun with --help for more information.\n");
}

// The slot cases 0 and 1441 lie just outside the allowed 1 to 1440. 10m is refused as a whole, not
// read as 10, and the message repeats it as typed. A sector size must go into 360 without a
// remainder: 7 leaves 3, and 0 gets the same message.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliCompareUsageTest,
    ::testing::Values(
        UsageCase{"a_is_b", {"--heard", "QA1AA", "QA1AA"}, "A and B must be two different calls (both are QA1AA)"},
        UsageCase{"one_call", {"--heard", "QA1AA"}, "--heard: At least 2 required but received 1"},
        UsageCase{"no_side", {}, "Give one of --heard A B and --beacon A B"},
        UsageCase{"unknown_side", {"--spotter", "QA1AA", "QB2BB"}, "The following argument was not expected: --spotter"},
        UsageCase{"both_sides", {"--heard", "QA1AA", "QB2BB", "--beacon", "K1AB", "K2CD"}, "--beacon excludes --heard"},
        UsageCase{"slot_zero", {"--heard", "QA1AA", "QB2BB", "--slot", "0"},
                  "The slot must be a whole number of minutes from 1 to 1440 (got 0)"},
        UsageCase{"slot_past_a_day", {"--heard", "QA1AA", "QB2BB", "--slot", "1441"},
                  "The slot must be a whole number of minutes from 1 to 1440 (got 1441)"},
        UsageCase{"slot_not_a_number", {"--heard", "QA1AA", "QB2BB", "--slot", "10m"},
                  "The slot must be a whole number of minutes from 1 to 1440 (got 10m)"},
        UsageCase{"sector_not_dividing_360", {"--heard", "QA1AA", "QB2BB", "--sector", "7"},
                  "Sector size must divide 360 (got 7)"},
        UsageCase{"sector_zero", {"--heard", "QA1AA", "QB2BB", "--sector", "0"}, "Sector size must divide 360 (got 0)"}),
    test::RowName);

#if TARVONEL_CLI_DRAWS
// The charts hold axes, a legend and a two-line title: 400 pixels keep their labels apart.
TEST_F(CliCompareTest, AChartNarrowerThan400PixelsIsAUsageError) {
    const std::vector<std::vector<std::string>> commands{{"compare", "day1.csv", "--heard", "QA1AA", "QB2BB"},
                                                         {"hours", "day1.csv", "--heard", "QA1AA"},
                                                         {"timeline", "day1.csv", "--heard", "QA1AA"}};
    // Copied on purpose: the list is const, and the picture options are added to the copy.
    for (std::vector<std::string> args : commands) {
        // 399 is one pixel below the smallest width allowed, so it tests the limit itself.
        args.insert(args.end(), {"--png", "c.png", "--size", "399"});
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 2) << args[0];
        EXPECT_EQ(result.err, "The picture size must be 400 to 8000 pixels (got 399)\nRun with --help for more information.\n")
            << args[0];
        // The size must be refused before the picture file is created, or a failed command would
        // leave a stray file behind.
        EXPECT_FALSE(std::filesystem::exists(days.dir.path() / "c.png")) << args[0];
    }
}
#endif

}  // namespace
}  // namespace tarvonel
