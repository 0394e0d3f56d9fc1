#include <filesystem>

#include <gtest/gtest.h>

#include "listening_days.h"
#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::ReadFile;
using test::RunProgram;

// hours and timeline on the hand-made days of listening_days.h, whose figures the
// analysis tests work out line by line; here the command line's options must reach
// them.
class CliHoursTest : public ::testing::Test {
protected:
    test::ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--grid", "JJ00", "--data", "."});
        return RunProgram(TARVONEL_CLI, std::move(args), days.dir.path());
    }
    test::ListeningDays days;
};

TEST_F(CliHoursTest, HoursWithCoverageByBand) {
    const auto result = Run({"hours", "day16.csv", "day17.csv", "--heard", "QZ7RLM", "--sector", "90", "--by-band",
                             "--coverage", "--jobs", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, test::kListeningCoverageByBand);
    EXPECT_EQ(result.err, "");
}

TEST_F(CliHoursTest, HoursOfASkimmerWithTheDefaultSectors) {
    // CC1C heard K1XYZ (300) on the 16th at 23h and QZ7RLM (150) twice at 0h.
    const auto result = Run({"hours", "day16.csv", "day17.csv", "--beacon", "CC1C"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "band,hour,from,to,spots,partners,days,median_db\n"
              "all,0,150,180,2,1,1,8.5\n"
              "all,23,300,330,1,1,1,7\n");
}

TEST_F(CliHoursTest, TimelineByBandInHalfDays) {
    const auto result = Run({"timeline", "day17.csv", "day16.csv", "--heard", "QZ7RLM", "--step", "720", "--by-band"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, test::kListeningHalfDaysByBand);
}

using test::UsageCase;

class CliHoursUsageTest : public CliHoursTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliHoursUsageTest, ExitTwoWithOneLine) {
    const UsageCase& c = GetParam();
    const auto result = Run(c.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(c.error) + "\nRun with --help for more information.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliHoursUsageTest,
    ::testing::Values(
        UsageCase{"sector_not_dividing_360", {"hours", "day16.csv", "--heard", "QZ7RLM", "--sector", "7"},
                  "Sector size must divide 360 (got 7)"},
        UsageCase{"coverage_on_the_beacon_side", {"hours", "day16.csv", "--beacon", "AA1A", "--coverage"},
                  "--coverage needs --heard CALL: it counts the skimmers that listened for the call"},
        UsageCase{"both_sides", {"hours", "day16.csv", "--beacon", "AA1A", "--heard", "QZ7RLM"},
                  "--beacon excludes --heard"},
        UsageCase{"no_side", {"timeline", "day16.csv"}, "Give exactly one of --beacon CALL and --heard CALL"},
        UsageCase{"step_zero", {"timeline", "day16.csv", "--heard", "QZ7RLM", "--step", "0"},
                  "The step must be 1 to 1440 minutes (got 0)"},
        UsageCase{"step_over_a_day", {"timeline", "day16.csv", "--heard", "QZ7RLM", "--step", "1441"},
                  "The step must be 1 to 1440 minutes (got 1441)"},
        UsageCase{"step_not_a_number", {"timeline", "day16.csv", "--heard", "QZ7RLM", "--step", "1h"},
                  "The step must be 1 to 1440 minutes (got 1h)"}),
    test::RowName);

#if TARVONEL_CLI_DRAWS
// Width and height of a PNG, from its IHDR chunk.
std::pair<int, int> PngSizeOf(const std::string& png) {
    auto at = [&](std::size_t i) {
        return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
               (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
    };
    return {static_cast<int>(at(16)), static_cast<int>(at(20))};
}

TEST_F(CliHoursTest, PicturesWithinTheSizeAndTheSameTable) {
    const auto table = Run({"hours", "day16.csv", "day17.csv", "--heard", "QZ7RLM", "--by-band", "--coverage"});
    const auto drawn = Run({"hours", "day16.csv", "day17.csv", "--heard", "QZ7RLM", "--by-band", "--coverage", "--png",
                            "hours.png", "--svg", "hours.svg", "--size", "400"});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(drawn.out, table.out);
    const auto [width, height] = PngSizeOf(ReadFile(days.dir / "hours.png"));
    EXPECT_LE(width, 400);
    EXPECT_LE(height, 400);
    EXPECT_GT(width * height, 400 * 200) << "two panels side by side fill the width";
    EXPECT_NE(ReadFile(days.dir / "hours.svg").find("<svg"), std::string::npos);

    const auto timeline = Run({"timeline", "day16.csv", "day17.csv", "--heard", "QZ7RLM", "--by-band", "--png",
                               "timeline.png", "--size", "500"});
    ASSERT_EQ(timeline.exitCode, 0) << timeline.err;
    EXPECT_EQ(PngSizeOf(ReadFile(days.dir / "timeline.png")), std::make_pair(500, 300));
}
#else
TEST_F(CliHoursTest, ABuildWithoutPicturesSaysSo) {
    const auto result = Run({"hours", "day16.csv", "--heard", "QZ7RLM", "--png", "hours.png"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "This build draws no pictures (--png, --svg): it was built without Qt.\n");
    EXPECT_FALSE(std::filesystem::exists(days.dir / "hours.png"));
}
#endif

}  // namespace
}  // namespace tarvonel
