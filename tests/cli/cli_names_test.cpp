// Names outside ASCII on the command line, in files and in messages: they arrive,
// land and read back exactly as written (on Windows, too, where the narrow
// argv and narrow path strings go through the ANSI code page).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::RunProgram;
using test::WriteFile;

// UTF-8 spellings, written out so that no conversion under test makes them.
const std::string kAngstrom = "\xC3\x85ngstr\xC3\xB6m";  // Ångström: in the Windows-1252 code page
const std::string kLodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA";  // Łódź: outside it
const std::string kJurgen = "J\xC3\xBCrgen";               // Jürgen

const std::string kSpots = test::kSpotHeaderCrLf + "QZ7RLM,a,b,c,d,AB1CD,XX,e,f,g,15-Jan-21,h\r\n";
const std::string kConverted = "QZ7RLM,a,b,c,d,AB1CD,XX,e,f,g,15/01/2021,h,310\r\n";

fs::path Named(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

const std::string kSeparator(1, static_cast<char>(fs::path::preferred_separator));

class CliNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "data");
        WriteFile(dir / "data" / "skim.txt", "QZ1ABC,AA00,050\r\n");
        WriteFile(dir / "data" / "ctybasic.txt", "XX,Examplia,EU {50.00^-10.00}\r\n");
    }
    test::TempDir dir;
};

TEST_F(CliNamesTest, ConvertWritesBesideAFileNamedOutsideAscii) {
    for (const std::string& stem : {kAngstrom, kLodz}) {
        WriteFile(dir.path() / Named(stem + ".csv"), kSpots);
        const auto result =
            RunProgram(TARVONEL_CLI, {"convert", stem + ".csv", "--beacon", "QZ7RLM", "--data", "data"}, dir.path());
        ASSERT_EQ(result.exitCode, 0) << stem << ": " << result.err;
        EXPECT_EQ(result.out, "File : " + Utf8(dir.path()) + kSeparator + stem + ".csv\nDone..\n");
        EXPECT_EQ(ReadFile(dir.path() / Named(stem + " QZ7RLM.csv")), kConverted) << stem;
    }
}

TEST_F(CliNamesTest, PathInAFolderNamedOutsideAsciiReadsAsWrittenInErrors) {
    fs::create_directories(dir.path() / Named(kJurgen));
    const auto convert = RunProgram(TARVONEL_CLI, {"convert", "none.csv", "--beacon", "QZ7RLM"}, dir.path() / Named(kJurgen));
    EXPECT_EQ(convert.exitCode, 1);
    EXPECT_EQ(convert.err, "Cannot open file \"" + Utf8(dir.path()) + kSeparator + kJurgen + kSeparator +
                               "none.csv\". No such file or directory.\n");

    const auto skim = RunProgram(TARVONEL_CLI, {"skim", "--data", kJurgen}, dir.path());
    EXPECT_EQ(skim.exitCode, 1);
    EXPECT_EQ(skim.err, "No skimmers.txt in " + Utf8(dir.path()) + kSeparator + kJurgen +
                            ": copy the RBN nodes page into it first.\n");
}

// Characters a shell or cmd.exe treats specially reach the program as they are.
TEST(CliArguments, ArriveAsWritten) {
    test::TempDir dir;
    const std::string text = "50%PATH% \"quoted\" 'single' & | < > ^ ( ) ! \\\\" + kLodz;
    const auto result = RunProgram(TARVONEL_CLI, {"bearing", text, "1"}, dir.path());
    EXPECT_EQ(result.exitCode, 2);  // no number: a wrong command line
    EXPECT_EQ(result.err, "'" + text + "' is not a valid floating point value\nRun with --help for more information.\n");
}

}  // namespace
}  // namespace tarvonel
