// The seven real RBN days of ../shared/data/real/rbn-days, read straight from their
// zips: every output must be byte for byte that of the unzipped day converted alone.
#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::ReadFile;
using test::RunProgram;
using test::WriteFile;

const char* const kDays[] = {"20170710", "20170711", "20170712", "20170713", "20170714", "20170716", "20170717"};

TEST(RealDays, ZipsInParallelGiveTheBytesOfEachUnzippedDayAlone) {
    TARVONEL_REQUIRE_REAL_DATA(days, "rbn-days");
#ifdef _WIN32
    GTEST_SKIP() << "needs the unzip program, an inflater independent of libzip; Windows has none";
#endif
    test::TempDir dir;
    for (const char* sub : {"zips", "csv", "data"}) std::filesystem::create_directories(dir / sub);
    WriteFile(dir / "data" / "skim.txt", "DL3JRA,JO50,045\r\nOE3ABC,JN88,111\r\nW3LPL,FM19,300\r\n");
    WriteFile(dir / "data" / "ctybasic.txt", "K,United States,NA {37.53^91.67}\r\nDL,Germany,EU {51^-10}\r\n");

    std::vector<std::string> zips;
    for (const char* day : kDays) {
        const std::string zip = std::string(day) + ".zip";
        std::filesystem::copy_file(days / zip, dir / "zips" / zip);
        zips.push_back(zip);
        // unzip, an independent inflater, gives the day as the RBN's users see it.
        const auto unzipped = RunProgram("unzip", {"-o", "-q", (days / zip).string(), "-d", (dir / "csv").string()},
                                         dir.path());
        ASSERT_EQ(unzipped.exitCode, 0) << unzipped.err;
    }
    std::vector<std::string> args{"convert"};
    args.insert(args.end(), zips.begin(), zips.end());
    for (const char* more : {"--beacon", "HA6PX", "--data", "../data", "--jobs", "2"}) args.push_back(more);
    const auto many = RunProgram(TARVONEL_CLI, args, dir / "zips");
    ASSERT_EQ(many.exitCode, 0) << many.err;

    for (const char* day : kDays) {
        const std::string csv = std::string(day) + ".csv";
        const auto alone =
            RunProgram(TARVONEL_CLI, {"convert", csv, "--beacon", "HA6PX", "--data", "../data"}, dir / "csv");
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        const std::string output = std::string(day) + " HA6PX.csv";
        const std::string expected = ReadFile(dir / "csv" / output);
        EXPECT_GT(expected.size(), 100000u) << day;
        EXPECT_TRUE(ReadFile(dir / "zips" / output) == expected) << day << ": the zip's output differs";
    }
}

// A range over a folder of days, from 20170710.zip to the end, takes the output
// "20170717 HA6PX.csv" that sorts between the zips: the rose leaves it out, says so,
// and counts the spots of the days alone.
TEST(RealDays, ARangeThatTakesAnOutputCountsTheDaysAlone) {
    TARVONEL_REQUIRE_REAL_DATA(days, "rbn-days");
    test::TempDir dir;
    std::filesystem::create_directories(dir / "data");
    WriteFile(dir / "data" / "ctybasic.txt", "K,United States,NA {37.53^91.67}\r\nDL,Germany,EU {51^-10}\r\n");
    std::vector<std::string> zips;
    for (const char* day : kDays) {
        zips.push_back(std::string(day) + ".zip");
        std::filesystem::copy_file(days / zips.back(), dir / zips.back());
    }
    const auto converted = RunProgram(TARVONEL_CLI, {"convert", "20170717.zip", "--beacon", "HA6PX", "--data", "data"},
                                      dir.path());
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    auto rose = [&](std::vector<std::string> inputs) {
        inputs.insert(inputs.begin(), "rose");
        for (const char* more : {"--beacon", "HA6PX", "--data", "data"}) inputs.push_back(more);
        return RunProgram(TARVONEL_CLI, inputs, dir.path());
    };
    std::vector<std::string> range = zips;
    range.insert(range.end() - 1, "20170717 HA6PX.csv");  // in the order of the folder's listing
    const auto withOutput = rose(range);
    const auto daysAlone = rose(zips);
    ASSERT_EQ(withOutput.exitCode, 0) << withOutput.err;
    ASSERT_EQ(daysAlone.exitCode, 0) << daysAlone.err;
    // 24,837 spots of HA6PX in the seven days, as the issue counted them (30,821 with the output).
    EXPECT_NE(daysAlone.out.find("\nall,none,,24837,"), std::string::npos) << daysAlone.out;
    EXPECT_TRUE(withOutput.out == daysAlone.out) << "the output was read as spots";
    EXPECT_NE(withOutput.err.find("warning: Skipped " + (dir.path() / "20170717 HA6PX.csv").string() +
                                  ": already converted for HA6PX\n"),
              std::string::npos)
        << withOutput.err;
}

}  // namespace
}  // namespace tarvonel
