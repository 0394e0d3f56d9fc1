/*
 * Runs the convert command on small spot files in a temporary folder and compares the files it
 * writes, its messages and its exit code with exact text. Conversion keeps the lines of one call,
 * rewrites their dates, adds a bearing and writes the result beside the input. The tests cover
 * both sides of a spot, --beacon and --heard, and the checkpoints kept meanwhile. The last ones
 * feed earlier outputs back in, which both convert and the hours analysis must leave out.
 */
#include <regex>

#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::FileNamesIn;
using test::ReadFile;
using test::RunProgram;
using test::WriteFile;

class CliConvertTest : public ::testing::Test {
protected:
    // "work" is a folder apart from the inputs, so a test run from there can tell files written
    // beside the input from files written where the program was started.
    void SetUp() override {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "spots");
        std::filesystem::create_directories(dir / "work");
        WriteFile(dir / "data" / "skim.txt", "QZ1ABC,AA00AA,050\r\n");
        WriteFile(dir / "data" / "ctybasic.txt", "XX,Examplia,EU {50.00^-10.00}\r\n");
    }
    test::TempDir dir;
};

TEST_F(CliConvertTest, ConvertsEachFileBesideItself) {
    std::string spots = test::kSpotHeaderCrLf;
    // Ten kept lines are the least that bring a checkpoint into play; day2.csv, with one, stays
    // below that. With a header each, the two files have 11 + 2 = 13 lines, 11 of them kept.
    for (int i = 0; i < 10; ++i) spots += "QZ7RLM,a,b,c,d,AB1CD,XX,e,f,g,15-Jan-21,h\r\n";
    WriteFile(dir / "spots" / "day1.csv", spots);
    WriteFile(dir / "spots" / "day2.csv", test::kSpotHeaderCrLf + "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\r\n");

    // The spaces around the grid do no harm, unlike a space in the call, which the next test shows
    // to count.
    const auto result = RunProgram(TARVONEL_CLI,
                                   {"convert", "../spots/day1.csv", "../spots/day2.csv", "--beacon", "QZ7RLM",
                                    "--data", "../data", "--grid", " QF55HJ "},
                                   dir / "work");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto spotsDir = dir / "spots";
    const std::string files = "File : " + (spotsDir / "day1.csv").string() + "\nDone..\nFile : " +
                              (spotsDir / "day2.csv").string() + "\nDone..\n";
    // The file lines are compared exactly and the summary by pattern, since its seconds change
    // with each run.
    EXPECT_EQ(result.out.substr(0, files.size()), files);
    const std::regex summary("2 inputs, 13 lines read, 11 lines kept, 11 bearings found, [0-9]+\\.[0-9] seconds\n");
    EXPECT_TRUE(std::regex_match(result.out.substr(files.size()), summary)) << result.out;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadFile(dir / "spots" / "day2 QZ7RLM.csv"),
              "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h,050\r\n");
    // A date without a time is written without one, and the two-digit year 21 becomes 2021.
    const std::string line = "QZ7RLM,a,b,c,d,AB1CD,XX,e,f,g,15/01/2021,h,310\r\n";
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += line;
    EXPECT_EQ(ReadFile(dir / "spots" / "day1 QZ7RLM.csv"), ten);
    EXPECT_FALSE(std::filesystem::exists(dir / "spots" / "day1 QZ7RLM.temp.txt"))
        << "a checkpoint beside its output, removed once the output is written";
    EXPECT_FALSE(std::filesystem::exists(dir / "spots" / "day2 QZ7RLM.temp.txt")) << "fewer than ten lines kept";
    // With several inputs each checkpoint is named after its output; the plain temp.txt in the
    // working folder belongs to runs of one input.
    EXPECT_FALSE(std::filesystem::exists(dir / "work" / "temp.txt"));
}

TEST_F(CliConvertTest, CallIsUsedExactlyAsGiven) {
    WriteFile(dir / "spots" / "day.csv", test::kSpotHeaderCrLf + "QZ7RLM,a\r\n");
    const auto result =
        RunProgram(TARVONEL_CLI, {"convert", "day.csv", "--beacon", " QZ7RLM", "--data", "../data"}, dir / "spots");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // No line starts with the space, so nothing is kept. The name has two spaces: the one that
    // parts it from the call, and the call's own.
    EXPECT_EQ(ReadFile(dir / "spots" / "day  QZ7RLM.csv"), "") << "a leading space is part of the call";
}

// The heard side keeps the spots of the call as the station heard (field 6), bears
// to the skimmer (field 1), and names its output "... heard.csv"; a later run skips
// the outputs of either side.
TEST_F(CliConvertTest, HeardSideWritesItsOwnOutputAndSkipsEitherSidesOutputs) {
    // K1AB is the station heard in the first line and the skimmer in the second, so each side
    // keeps exactly one line and a mix-up of the fields would show. The bearing 050 is that of
    // QZ1ABC, the skimmer of the kept line.
    WriteFile(dir / "spots" / "day.csv", test::kSpotHeaderCrLf +
                                             "QZ1ABC,QZ,OC,7025,40m,K1AB,K,NA,CQ,9,2021-01-15 00:00:03,22,CW\r\n"
                                             "K1AB,K,NA,7025,40m,QZ1ABC,QZ,OC,CQ,5,2021-01-15 00:00:04,22,CW\r\n");
    auto result = RunProgram(TARVONEL_CLI, {"convert", "day.csv", "--heard", "K1AB", "--data", "../data"}, dir / "spots");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(dir / "spots" / "day K1AB heard.csv"),
              "QZ1ABC,QZ,OC,7025,40m,K1AB,K,NA,CQ,9,15/01/2021 00:00:03,22,CW,050\r\n");
    result = RunProgram(TARVONEL_CLI, {"convert", "day.csv", "--beacon", "K1AB", "--data", "../data"}, dir / "spots");
    ASSERT_EQ(result.exitCode, 0) << result.err;

    result = RunProgram(TARVONEL_CLI,
                        {"convert", "day K1AB heard.csv", "day K1AB.csv", "day.csv", "--heard", "K1AB", "--data", "../data"},
                        dir / "spots");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Everything before the first "File" is the skip lines: both come before any conversion, in
    // the order the inputs were given.
    EXPECT_EQ(result.out.substr(0, result.out.find("File")),
              "Skipped " + (dir / "spots" / "day K1AB heard.csv").string() + ": already converted for K1AB\n" +
                  "Skipped " + (dir / "spots" / "day K1AB.csv").string() + ": already converted for K1AB\n");
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day K1AB heard.csv", "day K1AB.csv", "day.csv"}));
}

TEST_F(CliConvertTest, FailureKeepsWhatWasPrintedAndExitsOne) {
    const auto result =
        RunProgram(TARVONEL_CLI, {"convert", "none.csv", "--beacon", "QZ7RLM", "--data", "../data"}, dir / "spots");
    EXPECT_EQ(result.exitCode, 1);
    const std::string path = (dir / "spots" / "none.csv").string();
    // The File line is printed before the input is opened, so it stands although the run fails;
    // "Done.." does not follow. With one input the error is not led by the path.
    EXPECT_EQ(result.out, "File : " + path + "\n");
    EXPECT_EQ(result.err, "Cannot open file \"" + path + "\". No such file or directory.\n");
}

// What the analyses count as damaged lines (an SNR of 1e308, a date of 1970) the
// conversion keeps as they are: it looks at neither.
TEST_F(CliConvertTest, KeepsLinesWithImpossibleSnrsAndTimes) {
    WriteFile(dir / "spots" / "odd.csv", test::kSpotHeaderCrLf +
                                             "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,1e308,2017-07-17 00:00:01,h\r\n"
                                             "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,12,1970-01-01 00:00:00,h\r\n");
    const auto result = RunProgram(TARVONEL_CLI, {"convert", "../spots/odd.csv", "--beacon", "QZ7RLM", "--data",
                                                  "../data", "--grid", "QF55HJ"},
                                   dir / "work");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The SNR is copied as text, so 1e308 comes out as it went in; of the fields given, only the
    // date is rewritten.
    EXPECT_EQ(ReadFile(dir / "spots" / "odd QZ7RLM.csv"),
              "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,1e308,17/07/2017 00:00:01,h,050\r\n"
              "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,12,01/01/1970 00:00:00,h,050\r\n");
}

}  // namespace
}  // namespace tarvonel

namespace tarvonel {
namespace {

// One input is planned as several are: an earlier output, known by its name or by
// its first lines, is skipped with the same line and nothing is written.
TEST_F(CliConvertTest, ASingleEarlierOutputIsSkippedByNameOrByContent) {
    const std::string output = "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h,050\r\n";
    WriteFile(dir / "spots" / "day1 QZ7RLM.csv", output);
    // The same text under a name that tells nothing, so only its content can give it away. The
    // other file would match by content too, yet it is reported by name: the name decides first.
    WriteFile(dir / "spots" / "copy.csv", output);
    const struct {
        const char* input;
        const char* reason;
    } rows[] = {{"day1 QZ7RLM.csv", "already converted for QZ7RLM"},
                {"copy.csv", "already converted: its dates are day/month/year and it has no header, so it is no spot file"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.input);
        const auto result = RunProgram(TARVONEL_CLI, {"convert", row.input, "--beacon", "QZ7RLM", "--data", "../data"},
                                       dir / "spots");
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string path = (dir.path() / "spots" / row.input).string();
        // For a lone input the skip stands between the usual File and Done lines; with several
        // inputs it stands by itself, ahead of them.
        EXPECT_EQ(result.out, "File : " + path + "\nSkipped " + path + ": " + row.reason + "\nDone..\n");
        EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"copy.csv", "day1 QZ7RLM.csv"}));
        EXPECT_EQ(ReadFile(dir / "spots" / row.input), output);
    }
}

// The analyses plan their inputs by the same rule: a file list that takes an output
// among the days reads the days alone, and says which file it left out.
TEST_F(CliConvertTest, AnAnalysisLeavesAnEarlierOutputOutAndSaysSo) {
    // Has a real band and a number as SNR where other tests put letters, since an analysis looks
    // at values that a conversion only copies.
    WriteFile(dir / "spots" / "day1.csv", test::kSpotHeaderLf + "QZ7RLM,a,b,c,20m,QZ1ABC,QZ,e,f,12,2021-01-15 07:08:09,h\n");
    WriteFile(dir / "spots" / "day1 QZ7RLM.csv", "QZ7RLM,a,b,c,20m,QZ1ABC,QZ,e,f,12,15/01/2021 07:08:09,h,050\r\n");
    // The day alone gives the figures to match. The output holds the same spot again, so reading
    // it as well could count that spot twice.
    const auto days = RunProgram(TARVONEL_CLI, {"hours", "day1.csv", "--beacon", "QZ7RLM", "--data", "../data"},
                                 dir / "spots");
    ASSERT_EQ(days.exitCode, 0) << days.err;
    const auto both = RunProgram(
        TARVONEL_CLI, {"hours", "day1.csv", "day1 QZ7RLM.csv", "--beacon", "QZ7RLM", "--data", "../data"}, dir / "spots");
    ASSERT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(both.out, days.out);
    // Searched for, not compared whole, so that other warnings of the analysis do not matter here.
    EXPECT_NE(both.err.find("warning: Skipped " + (dir.path() / "spots" / "day1 QZ7RLM.csv").string() +
                            ": already converted for QZ7RLM\n"),
              std::string::npos)
        << both.err;
}

}  // namespace
}  // namespace tarvonel
