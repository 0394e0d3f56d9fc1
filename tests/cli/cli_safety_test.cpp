// Runs that once destroyed a user's file: outputs onto inputs or devices, merges of
// failed runs, half-written zips.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include "run_program.h"
#include "spotconv/checkpoint_file.h"
#include "test_support.h"
#include "zip_maker.h"

namespace tarvonel {
namespace {

using test::FileNamesIn;
using test::MakeZip;
using test::ReadFile;
using test::RunProgram;
using test::WriteFile;
using test::ZipMember;

const std::string kSpot = "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\n";
const std::string kDay = test::kSpotHeaderLf + kSpot;
const std::string kOut = "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h,050\r\n";

class CliSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "spots");
        WriteFile(dir / "data" / "skim.txt", "QZ1ABC,AA00AA,050\r\n");
    }
    test::ProgramResult Run(std::vector<std::string> args) {
        for (const char* more : {"--beacon", "QZ7RLM", "--data", "../data"}) args.push_back(more);
        return RunProgram(TARVONEL_CLI, args, dir / "spots");
    }
    std::string Spots(const std::string& name) const { return (dir.path() / "spots" / name).string(); }
    test::TempDir dir;
};

TEST_F(CliSafetyTest, AMergeOntoAnInputIsRefusedBeforeAnythingIsWritten) {
    MakeZip(dir / "spots" / "day1.zip", {{"day1.csv", kDay}});
    MakeZip(dir / "spots" / "day2.zip", {{"day2.csv", kDay}});
    WriteFile(dir / "spots" / "x.csv", kDay);
    const std::string zip = ReadFile(dir / "spots" / "day2.zip");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"convert", "day1.zip", "day2.zip", "--merge", "day2.zip"},
                                                 std::vector<std::string>{"convert", "x.csv", "--merge", "x.csv"}}) {
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << args[1];
        const std::string& target = args[args.size() - 1];
        EXPECT_EQ(result.err, std::string("\"") + Spots(target) +
                                  "\" is the input itself: it would be overwritten while it is read; rename the input "
                                  "or write somewhere else.\n");
    }
    EXPECT_EQ(ReadFile(dir / "spots" / "day2.zip"), zip);
    EXPECT_EQ(ReadFile(dir / "spots" / "x.csv"), kDay);
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day1.zip", "day2.zip", "x.csv"}));
}

#ifndef _WIN32
// A device made here, never one of the machine's: a faulty build would replace it.
TEST_F(CliSafetyTest, TargetsThatAreNoFilesAreRefusedWhereverTheyStand) {
    WriteFile(dir / "spots" / "day.csv", kDay);
    ASSERT_EQ(mknod((dir / "spots" / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
    ASSERT_EQ(mkfifo((dir / "spots" / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "spots" / "folder.csv");
    struct Case {
        std::vector<std::string> args;
        std::string target;
        std::string what;
        bool named = false;  // the message names the target as given (pictures), not by its full path
    };
    for (const Case& c : {Case{{"convert", "day.csv", "--merge", "device"}, "device", "not a regular file"},
                          Case{{"convert", "day.csv", "--merge", "fifo"}, "fifo", "not a regular file"},
                          Case{{"convert", "day.csv", "--merge", "folder.csv"}, "folder.csv", "a folder"},
#if TARVONEL_CLI_DRAWS
                          Case{{"rose", "day.csv", "--png", "device"}, "device", "not a regular file", true},
                          Case{{"map", "day.csv", "--svg", "folder.csv"}, "folder.csv", "a folder", true},
#endif
                      }) {
        const auto result = Run(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args[0] << " " << c.target;
        EXPECT_EQ(result.err, "Will not write \"" + (c.named ? c.target : Spots(c.target)) + "\": it is " + c.what + ".\n");
    }
    struct stat device {};
    ASSERT_EQ(stat((dir / "spots" / "device").c_str(), &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "the device is still a device";
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "spots" / "fifo"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "spots" / "folder.csv"));
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day.csv", "device", "fifo", "folder.csv"}));
}
#endif

TEST_F(CliSafetyTest, AMergeReplacesItsEarlierFileOnlyWhenEveryInputSucceeded) {
    WriteFile(dir / "spots" / "month.csv", "the earlier month\r\n");
    WriteFile(dir / "spots" / "day1.csv", kDay);
    WriteFile(dir / "spots" / "day2.csv", kDay);

    // Every input fails.
    auto result = Run({"convert", "none1.csv", "none2.csv", "--merge", "month.csv"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.substr(result.err.rfind('\n', result.err.size() - 2) + 1),
              Spots("month.csv") + ": not written, since 2 inputs failed.\n");
    EXPECT_EQ(ReadFile(dir / "spots" / "month.csv"), "the earlier month\r\n");

    // Another run of the same merge holds one day's checkpoint: this run may not
    // write a month without that day.
    {
        const CheckpointFile otherRun(dir / "spots" / "month.day2.temp.txt");
        result = Run({"convert", "day1.csv", "day2.csv", "--merge", "month.csv"});
    }
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(": not written, since 1 input failed."), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(dir / "spots" / "month.csv"), "the earlier month\r\n");

    result = Run({"convert", "day1.csv", "day2.csv", "--merge", "month.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(dir / "spots" / "month.csv"), kOut + kOut);
}

// Checkpoints of a run over several inputs stand beside what they protect (the
// merge, or each output) and go once it is written.
TEST_F(CliSafetyTest, CheckpointsStandBesideTheMergeAndGoWhenItIsWritten) {
    std::string day = test::kSpotHeaderLf;
    for (int i = 0; i < 25; ++i) day += kSpot;
    WriteFile(dir / "spots" / "day1.csv", day);
    WriteFile(dir / "spots" / "day2.csv", day);
    std::filesystem::create_directory(dir / "merged");
    const auto result = Run({"convert", "day1.csv", "day2.csv", "--merge", "../merged/month.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day1.csv", "day2.csv"}));
    EXPECT_EQ(FileNamesIn(dir / "merged"), (std::vector<std::string>{"month.csv"}));
}

// A zip is written whole or not at all: the first member's output waits for the
// second member's CRC.
TEST_F(CliSafetyTest, ABadMemberHoldsBackTheWholeZip) {
    MakeZip(dir / "spots" / "two.zip", {{"a.csv", kDay, ZipMember::Kind::File, false, true},
                                        {"b.csv", kDay + "K1AB,x\n", ZipMember::Kind::File, false, true}});
    std::string bytes = ReadFile(dir / "spots" / "two.zip");
    bytes[bytes.find("K1AB")] = 'X';
    WriteFile(dir / "spots" / "two.zip", bytes);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"convert", "two.zip"}, std::vector<std::string>{"convert", "two.zip", "--jobs", "1", "--merge", "m.csv"}}) {
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << args.size();
        EXPECT_NE(result.err.find("b.csv: CRC error"), std::string::npos) << result.err;
        EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"two.zip"})) << args.size();
    }
}

using test::UsageCase;

class CliUsageTest : public CliSafetyTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsageTest, IsAUsageErrorInOneLineAndNothingIsWritten) {
    WriteFile(dir / "spots" / "day.csv", kDay);
    const UsageCase& c = GetParam();
    const auto result = RunProgram(TARVONEL_CLI, c.args, dir / "spots");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, std::string(c.error) + "\nRun with --help for more information.\n");
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day.csv"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageTest,
    ::testing::Values(
        UsageCase{"jobs_zero", {"convert", "day.csv", "--beacon", "QZ7RLM", "--jobs", "0"},
                  "--jobs must be a whole number from 1 to 64"},
        UsageCase{"jobs_above_64", {"convert", "day.csv", "--beacon", "QZ7RLM", "--jobs", "65"},
                  "--jobs must be a whole number from 1 to 64"},
        UsageCase{"jobs_empty", {"convert", "day.csv", "--beacon", "QZ7RLM", "--jobs", ""},
                  "--jobs: an empty value is no value; leave the option out for its default"},
        UsageCase{"skim_empty_beacon", {"skim", "--beacon", ""},
                  "--beacon: an empty value is no value; leave the option out for its default"},
        UsageCase{"skim_empty_data", {"skim", "--data", ""},
                  "--data: an empty value is no value; leave the option out for its default"},
        UsageCase{"cty_empty_data", {"cty", "--data", ""},
                  "--data: an empty value is no value; leave the option out for its default"},
        UsageCase{"jobs_negative", {"convert", "day.csv", "--beacon", "QZ7RLM", "--jobs", "-1"},
                  "--jobs must be a whole number from 1 to 64"},
        UsageCase{"jobs_text", {"convert", "day.csv", "--beacon", "QZ7RLM", "--jobs", "abc"},
                  "--jobs must be a whole number from 1 to 64"},
        UsageCase{"empty_merge", {"convert", "day.csv", "--beacon", "QZ7RLM", "--merge", ""},
                  "--merge: an empty value is no value; leave the option out for its default"},
        UsageCase{"empty_call", {"convert", "day.csv", "--beacon", ""}, "The call must not be empty"},
        UsageCase{"no_side", {"convert", "day.csv"}, "Give exactly one of --beacon CALL and --heard CALL"},
        UsageCase{"both_sides", {"convert", "day.csv", "--beacon", "QZ7RLM", "--heard", "K1AB"},
                  "--beacon excludes --heard"}),
    test::RowName);

}  // namespace
}  // namespace tarvonel
