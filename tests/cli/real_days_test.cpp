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

}  // namespace
}  // namespace tarvonel
