/*
 * Runs the command-line program on two small spot files and checks how its filter options change
 * tables, converted files and messages. The fixture writes both files into a new folder, and Run
 * starts the program there with the same beacon, grid and data folder each time. The tests then
 * compare stdout, stderr and the exit code with exact text. A filter that leaves nothing is a
 * warning with exit 0, while a value that cannot be understood is a usage error with exit 2.
 */
#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::RunProgram;

// Lines in each era's form, made by hand from the archive's column lists:
// 2009 to mid-2010 without a header, 11 columns, times ending in "+00"; from 2011 a
// header and 13 columns (speed, tx_mode).
constexpr char kEra2009[] =
    "HA6PX,HA,EU,14025.0,20m,S59ABC,S5,EU,CQ,12,2009-03-01 00:15:00+00\n"
    "HA6PX,HA,EU,7025.0,40m,OK1XYZ,OK,EU,CQ,20,2009-03-01 19:30:00+00\n";
// The three spots differ in band, mode, type, level and hour, so each filter below removes a known
// part of them. Changing a line changes the counts in several tests.
constexpr char kEra2017[] =
    "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n"
    "HA6PX,HA,EU,14025.0,20m,K1ABC,K,NA,CQ,18,2017-07-17 19:05:00,22,CW\n"
    "HA6PX,HA,EU,14080.0,20m,K1ABC,K,NA,CQ,7,2017-07-17 23:30:00,45,RTTY\n"
    "HA6PX,HA,EU,7025.0,40m,OK1XYZ,OK,EU,DX,30,2017-07-17 23:45:00,25,CW\n";

// Holds the folder with both input files. A new one is made for each test, so a file written by
// convert cannot reach another test.
class CliFilterTest : public ::testing::Test {
protected:
    CliFilterTest() {
        test::WriteFile(dir.path() / "era2009.csv", kEra2009);
        test::WriteFile(dir.path() / "era2017.csv", kEra2017);
    }
    // Adds the options the tests share after the test's own. The program runs inside the folder,
    // which is why the inputs have bare names and --data is a dot.
    test::ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--beacon", "HA6PX", "--grid", "JN97", "--data", "."});
        return RunProgram(TARVONEL_CLI, std::move(args), dir.path());
    }
    test::TempDir dir;
};

// The folder holds nothing but the test's csv files, so a timeline run warns about bearings first.
// Expected stderr texts begin with this line, and it quotes the folder as it was given.
constexpr char kNoTables[] =
    "warning: the data folder \".\" holds neither skim.txt nor ctybasic.txt: no bearings can be added\n";

// A step of 1440 minutes puts the day in one row. Its two spots have 12 and 20 dB, which gives a
// median of 16 and a maximum of 20.
TEST_F(CliFilterTest, ElevenColumnLinesWithUtcSuffixAreSpots) {
    const auto result = Run({"timeline", "era2009.csv", "--step", "1440"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "band,start,spots,partners,median_db,max_db\nall,2009-03-01 00:00,2,2,16,20\n");
}

TEST_F(CliFilterTest, FiltersApplyBeforeTheTallyAndEndTheTable) {
    // 20m, CW, 22-2 UTC: only the 23:30 RTTY and 23:45 40m spots are in those hours,
    // and neither is both; 18-23 keeps the 19:05 CW spot on 20m.
    auto result = Run({"timeline", "era2017.csv", "--step", "1440", "--band", "20 M", "--mode", "cw", "--hours",
                       "18-23"});
    // The last line of the table repeats the filter in its standard form: "20 M" was typed and 20m
    // is printed, cw becomes CW.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "band,start,spots,partners,median_db,max_db\n"
              "all,2017-07-17 00:00,1,1,18,18\n"
              "# 20m · CW · 18–23 UTC\n");
    EXPECT_EQ(result.err, kNoTables);
    // The 2009 lines have no tx_mode nor a speed: the mode of the 20m one is unknown, and said so.
    result = Run({"timeline", "era2009.csv", "--band", "20m", "--mode", "CW"});
    // The spot on 40m already fails the band, so just one is counted as having an unknown mode,
    // while the second warning counts both spots from before the filter.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, std::string(kNoTables) +
                              "warning: the mode of 1 spot of HA6PX is unknown (no tx_mode column, and no speed in "
                              "WPM): --mode left it out\n"
                              "warning: no spot of HA6PX passes --band 20m --mode CW (2 before the filter)\n");
    // Both ends are included: the spot at exactly 19:30 stays, and a --to without a time runs to
    // 23:59 of that day. The 00:15 spot drops out, leaving the one with 20 dB.
    result = Run({"timeline", "era2009.csv", "--step", "1440", "--from", "2009-03-01 19:30", "--to", "2009-03-01"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "band,start,spots,partners,median_db,max_db\n"
              "all,2009-03-01 00:00,1,1,20,20\n"
              "# 2009-03-01 19:30–2009-03-01 23:59 UTC\n");
}

// 6m is a known band without a spot here, so the run succeeds and only warns.
TEST_F(CliFilterTest, AFilterThatRemovesEverySpotWarns) {
    const auto result = Run({"timeline", "era2017.csv", "--band", "6m"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, std::string(kNoTables) + "warning: no spot of HA6PX passes --band 6m (3 before the filter)\n");
}

// Of the three lines only the first passes: the second has 7 dB, under the minimum of 10, and the
// third is on 40m and of type DX. The output has no header, writes the day first in its dates and
// ends lines in CR LF.
TEST_F(CliFilterTest, ConvertWritesOnlyTheSpotsThatPass) {
    const auto result = Run({"convert", "era2017.csv", "--band", "20m", "--type", "cq", "--min-snr", "10"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(test::ReadFile(dir.path() / "era2017 HA6PX.csv"),
              "HA6PX,HA,EU,14025.0,20m,K1ABC,K,NA,CQ,18,17/07/2017 19:05:00,22,CW\r\n");
}

TEST_F(CliFilterTest, AValueThatNamesNothingIsAUsageError) {
    // The option must be the third argument of a row, since the trace below prints it from there.
    // In the CQ,QRP row only the unknown part may be named. The --skimmer row fails because Run
    // always adds --beacon.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"timeline", "era2017.csv", "--band", "21m"},
         "--band: \"21m\" names nothing; accepted: 2200m, 630m, 160m, 80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, "
         "6m, 4m, 2m"},
        {{"hours", "era2017.csv", "--de-cont", "XX"}, "--de-cont: \"XX\" names nothing; accepted: EU, NA, SA, AS, AF, OC, AN"},
        {{"hours", "era2017.csv", "--hours", "25"},
         "--hours: \"25\" names nothing; accepted: UTC hours 0 to 23 as FIRST-LAST (18-22, or 22-2 past midnight) or "
         "one hour"},
        {{"timeline", "era2017.csv", "--type", "CQ,QRP"},
         "--type: \"QRP\" names nothing; accepted: CQ, DX, BEACON, NCDXF B"},
        {{"timeline", "era2017.csv", "--to", "2017-13-01"},
         "--to: \"2017-13-01\" names nothing; accepted: a UTC date-time YYYY-MM-DD or \"YYYY-MM-DD HH:MM\""},
        {{"timeline", "era2017.csv", "--skimmer", "DK8NE"},
         "--skimmer chooses the skimmers that heard a call: with --beacon, use --partner"},
    };
    // Each row is a run of its own; the trace tells which command and option failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[2]);
        const auto result = Run(c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, std::string(c.error) + "\nRun with --help for more information.\n");
    }
}

}  // namespace
}  // namespace tarvonel
