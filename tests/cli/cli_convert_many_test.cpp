// tarvonel-cli convert with zips, several inputs, --merge, and the inputs and
// folders that must never lose a file or hang.
#include <filesystem>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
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

const std::string kDay1 = test::kSpotHeaderLf + "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\nK1AB,x\n";
const std::string kDay2 = test::kSpotHeaderLf + "QZ7RLM,a,b,c,d,AB1CD,XX,e,f,g,2021-01-16 10:00:00,h\n";
const std::string kOut1 = "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h,050\r\n";
const std::string kOut2 = "QZ7RLM,a,b,c,d,AB1CD,XX,e,f,g,16/01/2021 10:00:00,h,310\r\n";

class CliConvertManyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "spots");
        WriteFile(dir / "data" / "skim.txt", "QZ1ABC,AA00AA,050\r\n");
        WriteFile(dir / "data" / "ctybasic.txt", "XX,Examplia,EU {50.00^-10.00}\r\n");
    }
    test::ProgramResult Convert(std::vector<std::string> args) {
        args.insert(args.begin(), "convert");
        for (const char* more : {"--beacon", "QZ7RLM", "--data", "../data"}) args.push_back(more);
        return RunProgram(TARVONEL_CLI, args, dir / "spots");
    }
    std::string Spots(const std::string& name) const { return (dir.path() / "spots" / name).string(); }
    test::TempDir dir;
};

TEST_F(CliConvertManyTest, ZipMemberConvertsBesideTheZip) {
    MakeZip(dir / "spots" / "20210115.zip", {{"20210115.csv", kDay1}});
    const auto result = Convert({"20210115.zip"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "File : " + Spots("20210115.zip") + "\nDone..\n");
    EXPECT_EQ(ReadFile(dir / "spots" / "20210115 QZ7RLM.csv"), kOut1);
}

TEST_F(CliConvertManyTest, DamagedZipWritesNothing) {
    // Stored, so the spot text stands in the zip as it is and one byte can be changed.
    MakeZip(dir / "spots" / "crc.zip", {{"20210115.csv", kDay1, ZipMember::Kind::File, false, true}});
    std::string bytes = ReadFile(dir / "spots" / "crc.zip");
    bytes[bytes.find("K1AB")] = 'X';
    WriteFile(dir / "spots" / "crc.zip", bytes);
    MakeZip(dir / "spots" / "secret.zip", {{"20210115.csv", kDay1, ZipMember::Kind::File, true}});

    auto result = Convert({"crc.zip"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Cannot read zip \"" + Spots("crc.zip") + "\": 20210115.csv: CRC error.\n");
    result = Convert({"secret.zip"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Cannot read zip \"" + Spots("secret.zip") + "\": member \"20210115.csv\" is encrypted.\n");
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"crc.zip", "secret.zip"}))
        << "no output, no temp file, no checkpoint";
}

TEST_F(CliConvertManyTest, BadInputsAreListedAtTheEndAndTheOthersConvert) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    WriteFile(dir / "spots" / "bad.zip", "PK\x03\x04 cut short");
    WriteFile(dir / "spots" / "day2.csv", kDay2);
    const auto result = Convert({"day1.csv", "bad.zip", "missing.csv", "day2.csv", "--jobs", "2"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(ReadFile(dir / "spots" / "day1 QZ7RLM.csv"), kOut1);
    EXPECT_EQ(ReadFile(dir / "spots" / "day2 QZ7RLM.csv"), kOut2);
    EXPECT_EQ(result.err, Spots("bad.zip") + ": Cannot read zip \"" + Spots("bad.zip") + "\": Not a zip archive.\n" +
                              Spots("missing.csv") + ": Cannot open file \"" + Spots("missing.csv") +
                              "\". No such file or directory.\n");
    EXPECT_TRUE(std::regex_search(result.out, std::regex("\n3 inputs, 5 lines read, 2 lines kept, 2 bearings found, ")))
        << result.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "spots" / "missing QZ7RLM.csv"));
}

TEST_F(CliConvertManyTest, MergeJoinsAllKeptLinesInTheOrderGiven) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    MakeZip(dir / "spots" / "day2.zip", {{"day2.csv", kDay2}});
    WriteFile(dir / "spots" / "month.csv", "an earlier merge\r\n");
    const auto result = Convert({"day2.zip", "day1.csv", "--merge", "month.csv", "--jobs", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(dir / "spots" / "month.csv"), kOut2 + kOut1);
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day1.csv", "day2.zip", "month.csv"}))
        << "no per-input output";
}

TEST_F(CliConvertManyTest, TwoInputsOfOneOutputNameConvertOnlyTheFirst) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    MakeZip(dir / "spots" / "day1.zip", {{"day1.csv", kDay2}});
    WriteFile(dir / "spots" / "all.csv", "an earlier merge\r\n");
    const auto result = Convert({"day1.csv", "day1.zip", "--merge", "all.csv"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, Spots("day1.zip") + ": it gives the same output name, \"day1 QZ7RLM.csv\", as " +
                              Spots("day1.csv") + ".\n" + Spots("all.csv") + ": not written, since 1 input failed.\n");
    EXPECT_EQ(ReadFile(dir / "spots" / "all.csv"), "an earlier merge\r\n") << "a merge of some inputs replaces nothing";
}

TEST_F(CliConvertManyTest, EarlierOutputsOfTheSameCallAreSkipped) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    WriteFile(dir / "spots" / "day1 QZ7RLM.csv", kOut1);
    WriteFile(dir / "spots" / "day1 K1AB.csv", kDay2);  // another call's output is a spot file to this one
    const auto result = Convert({"day1 K1AB.csv", "day1 QZ7RLM.csv", "day1.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1),
              "Skipped " + Spots("day1 QZ7RLM.csv") + ": already converted for QZ7RLM\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "spots" / "day1 QZ7RLM QZ7RLM.csv"));
    EXPECT_EQ(ReadFile(dir / "spots" / "day1 K1AB QZ7RLM.csv"), kOut2);
}

// Inputs and folders that once lost a file, hung or went quiet.
TEST_F(CliConvertManyTest, InputNamedLikeTheCheckpointIsRefusedUntouched) {
    WriteFile(dir / "spots" / "temp.txt", kDay1);
    const auto result = Convert({"temp.txt"});
    EXPECT_EQ(result.exitCode, 1);
    std::string expected = "\"";
    expected += Spots("temp.txt");
    expected += "\" is the input itself: it would be overwritten while it is read; rename the input or write "
                "somewhere else.\n";
    EXPECT_EQ(result.err, expected);
    EXPECT_EQ(ReadFile(dir / "spots" / "temp.txt"), kDay1);
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"temp.txt"}));
}

TEST_F(CliConvertManyTest, DataFolderThatIsNoFolderIsAnError) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    const auto result = RunProgram(TARVONEL_CLI, {"convert", "day1.csv", "--beacon", "QZ7RLM", "--data", "nowhere"},
                                   dir / "spots");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "The data folder \"nowhere\" is not a folder.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "spots" / "day1 QZ7RLM.csv"));
}

TEST_F(CliConvertManyTest, WarningsGoToStderrAndChangeNothingElse) {
    std::string withNul = kDay1 + "QZ7RLM,b\n";
    withNul.insert(withNul.find("K1AB") + 2, 1, '\0');  // inside line 3
    WriteFile(dir / "spots" / "day1.csv", withNul);
    std::filesystem::create_directories(dir / "empty-data");
    const auto result =
        RunProgram(TARVONEL_CLI, {"convert", "day1.csv", "--beacon", "QZ7RLM", "--data", "../empty-data"}, dir / "spots");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "File : " + Spots("day1.csv") + "\nDone..\n");
    EXPECT_EQ(result.err,
              "warning: the data folder \"../empty-data\" holds neither skim.txt nor ctybasic.txt: no bearings can be "
              "added\nwarning: \"" + Spots("day1.csv") +
                  "\": the text ends at a NUL character on line 3; the rest of the file was not read\n");
    EXPECT_EQ(ReadFile(dir / "spots" / "day1 QZ7RLM.csv"), "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h\r\n");
}

TEST_F(CliConvertManyTest, SecondConversionInOneFolderIsRefusedWhileTheFirstRuns) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    CheckpointFile running(dir / "spots" / "temp.txt");
    running.Append("the first run's checkpoint\r\n");
    const auto result = Convert({"day1.csv"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Another conversion is writing the checkpoint \"" + Spots("temp.txt") +
                              "\": wait until it ends, or run this one from another folder.\n");
    EXPECT_EQ(ReadFile(dir / "spots" / "temp.txt"), "the first run's checkpoint\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "spots" / "day1 QZ7RLM.csv"));
}

#ifndef _WIN32
TEST_F(CliConvertManyTest, PipeInputIsReadOnceAndNeverHangs) {
    const auto fifo = dir / "spots" / "day1.csv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { WriteFile(fifo, kDay1); });
    const auto result = Convert({"day1.csv"});
    writer.join();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(dir / "spots" / "day1 QZ7RLM.csv"), kOut1);
}


#endif

}  // namespace
}  // namespace tarvonel
