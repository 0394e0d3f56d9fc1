// An earlier output is known by its name or by its first lines, and nothing an RBN
// file can hold is taken for one.
#include "spotconv/earlier_output.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using test::TempDir;
using test::WriteFile;

struct FirstLinesCase {
    const char* what;
    // Views are enough because the rows hold string literals, which outlive the table.
    std::vector<std::string_view> lines;
    bool converted;
};

class LooksConvertedTest : public ::testing::TestWithParam<FirstLinesCase> {};

TEST_P(LooksConvertedTest, ReadsTheFirstLines) {
    EXPECT_EQ(LooksConverted(GetParam().lines), GetParam().converted) << GetParam().what;
}

// The date is looked for in field 11, so a lone 17/07/2017 is not enough. The bearing at the end
// is optional and 17/7/2017 counts as well as 17/07/2017. An unconverted first line settles the
// matter even when a converted one follows. 17//2/17/0 is what RewriteDate makes of 17/07/2017,
// and it no longer reads as a day/month/year date. No name generator is passed: the descriptions
// hold spaces, which GoogleTest does not allow in test names, so the cases are numbered and the
// description is printed on failure.
INSTANTIATE_TEST_SUITE_P(
    Table, LooksConvertedTest,
    ::testing::Values(
        FirstLinesCase{"an output with bearings",
                       {"HA6PX,HA,EU,14025.0,20m,DL1ABC,DL,EU,CQ,12,17/07/2017 00:00:25,22,CW,301",
                        "HA6PX,HA,EU,7025.0,40m,OE3XYZ,OE,EU,CQ,9,17/07/2017 00:01:02,22,CW"},
                       true},
        FirstLinesCase{"an output of a DD-MMM-YY day", {"QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021,h,050"}, true},
        FirstLinesCase{"another program's day/month/year", {"K1AB,a,b,c,d,W1AW,K,e,f,g,17/7/2017 0:00,h"}, true},
        FirstLinesCase{"an empty line before the output", {"", "K1AB,a,b,c,d,W1AW,K,e,f,g,17/7/2017,h"}, true},
        FirstLinesCase{"the RBN header and a line",
                       {"callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode",
                        "W3OA,K,NA,3530,80m,N4ZO,K,NA,CQ,33,2017-07-17 00:00:03,23,CW"},
                       false},
        FirstLinesCase{"an RBN day of before 2010, without a header",
                       {"W3OA,K,NA,3530.0,80m,N4ZO,K,NA,CQ,33,2009-02-21 00:00:03,23",
                        "AA4VV,K,NA,7054.0,40m,NZ0T,K,NA,CQ,19,2009-02-21 00:00:05,20"},
                       false},
        FirstLinesCase{"a DD-MMM-YY day without a header", {"W3OA,K,NA,3530.0,80m,N4ZO,K,NA,CQ,33,21-Feb-09,23"}, false},
        FirstLinesCase{"a date alone without a header", {"W3OA,K,NA,3530.0,80m,N4ZO,K,NA,CQ,33,2009-02-21,23"}, false},
        FirstLinesCase{"an output line after a spot line",
                       {"W3OA,K,NA,3530,80m,N4ZO,K,NA,CQ,33,2017-07-17 00:00:03,23,CW",
                        "HA6PX,HA,EU,14025.0,20m,DL1ABC,DL,EU,CQ,12,17/07/2017 00:00:25,22,CW,301"},
                       false},
        FirstLinesCase{"a date converted twice", {"HA6PX,a,b,c,d,e,f,g,h,i,17//2/17/0,k"}, false},
        FirstLinesCase{"a month/day/year date of a US program", {"K1AB,a,b,c,d,W1AW,K,e,f,g,7/17/17,h"}, false},
        FirstLinesCase{"too few fields", {"17/07/2017"}, false},
        FirstLinesCase{"no line at all", {}, false},
        FirstLinesCase{"only empty lines", {"", ""}, false}));

SpotInput CsvInput(const std::filesystem::path& path) { return SpotInput{path, {}, path}; }

// The name is judged before the content: the first file fits both ways, and the reason given is
// the one naming the call. For another call, or for none, the same text is recognised by its first
// lines instead.
TEST(EarlierOutput, ByNameForTheCallOrByContentWhateverTheName) {
    TempDir dir;
    const std::string header = test::kSpotHeaderLf;
    const std::string output = "HA6PX,HA,EU,14025.0,20m,DL1ABC,DL,EU,CQ,12,17/07/2017 00:00:25,22,CW,301\r\n";
    WriteFile(dir / "20170717 HA6PX.csv", output);
    WriteFile(dir / "renamed.csv", output);
    // This is the same spot before conversion, with a header and a year-first date. HA6PX is its
    // beacon, but the call inside the lines plays no part; only the file name is compared with it.
    WriteFile(dir / "20170717.csv", header + "HA6PX,HA,EU,14025.0,20m,DL1ABC,DL,EU,CQ,12,2017-07-17 00:00:25,22,CW\n");
    const std::string byContent =
        "already converted: its dates are day/month/year and it has no header, so it is no spot file";
    EXPECT_EQ(EarlierOutputReason(CsvInput(dir / "20170717 HA6PX.csv"), {"HA6PX"}), "already converted for HA6PX");
    EXPECT_EQ(EarlierOutputReason(CsvInput(dir / "20170717 HA6PX.csv"), {"KM3T"}), byContent);
    EXPECT_EQ(EarlierOutputReason(CsvInput(dir / "renamed.csv"), {}), byContent);
    EXPECT_EQ(EarlierOutputReason(CsvInput(dir / "20170717.csv"), {"HA6PX"}), "");
    // A file that cannot be opened gives an empty reason and no exception, so it is not skipped
    // here.
    EXPECT_EQ(EarlierOutputReason(CsvInput(dir / "missing.csv"), {"HA6PX"}), "") << "left to the reading";
    EXPECT_EQ(SkippedLine(CsvInput(dir / "renamed.csv"), "why"), "Skipped " + (dir / "renamed.csv").string() + ": why");
}

#ifndef _WIN32
// Reading a pipe's first lines would take them from the run: a pipe is judged by its name.
TEST(EarlierOutput, APipeIsNeverOpened) {
    TempDir dir;
    // This has to be an ASSERT: a missing file also gives an empty reason, so without the pipe the
    // check below would pass while proving nothing.
    ASSERT_EQ(mkfifo((dir / "day.csv").c_str(), 0600), 0);
    EXPECT_EQ(EarlierOutputReason(CsvInput(dir / "day.csv"), {"HA6PX"}), "");  // would block if it were opened
}
#endif

// Every real RBN day, read from its zip as the run reads it, is a spot file.
TEST(EarlierOutput, NoRealDayIsTakenForAnOutput) {
    if (!TARVONEL_ZIP) GTEST_SKIP() << "this build reads no zip files, and the real days are zips";
    TARVONEL_REQUIRE_REAL_DATA(days, "rbn-days");
    TARVONEL_REQUIRE_REAL_DATA(day, "rbn-20170717.csv");
    std::vector<SpotInput> inputs{CsvInput(day)};
    // The folder is listed in no particular order, which does not matter because each input is
    // checked on its own.
    for (const auto& entry : std::filesystem::directory_iterator(days)) {
        for (SpotInput& input : ExpandSpotInput(entry.path())) inputs.push_back(std::move(input));
    }
    // One input is the plain CSV day and seven come from the folder. The count keeps the loop
    // below from passing over an empty or partly read folder.
    ASSERT_EQ(inputs.size(), 8u);
    // A call is passed so that the check by name runs on the real names too, before the check by
    // content.
    for (const SpotInput& input : inputs) EXPECT_EQ(EarlierOutputReason(input, {"HA6PX"}), "") << input.Name();
}

}  // namespace
}  // namespace tarvonel
