/*
 * Runs the command-line program as a separate process inside a fresh temporary folder and pins
 * down what a user sees when a command can't do its work: the exit code, both output streams and,
 * where files matter, what is left in the folder. Exit code 2 stands for a mistake in the options
 * and 1 for a run that started properly but failed. Texts are mostly compared whole, so changing
 * the wording of a message means changing it here too.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::RunProgram;

// The start line goes to standard output before the missing server is noticed, so a failed run
// still prints it; only the reason goes to standard error.
TEST(CliReference, FetchWithoutAServerSaysSoAndExitsOne) {
    test::TempDir dir;
    test::WriteFile(dir / "calls.txt", "K1AB,FN42\r\n");
    const auto result = RunProgram(TARVONEL_CLI, {"fetch", "calls"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Starting calls.txt download\n");
    EXPECT_EQ(result.err, "Download failed: no server is set for calls.txt.\n");
    EXPECT_EQ(test::ReadFile(dir / "calls.txt"), "K1AB,FN42\r\n") << "the earlier copy stays";
}

// One row of the table below: `args` is appended to "fetch calls", and `errStart` is only the
// beginning of the expected message.
struct FetchUsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* errStart;
};

class CliFetchUsage : public ::testing::TestWithParam<FetchUsageCase> {};

// An empty value is a mistake, not "use the default": refused with 2 before any
// request (nothing listens on the port of the URL).
TEST_P(CliFetchUsage, RefusesAnEmptyValue) {
    test::TempDir dir;
    test::WriteFile(dir / "calls.txt", "K1AB,FN42\r\n");
    std::vector<std::string> args{"fetch", "calls"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto result = RunProgram(TARVONEL_CLI, args, dir.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // Searching backwards from position 0 can match only at position 0, so this is a prefix test;
    // the rest of the message is left open.
    EXPECT_EQ(result.err.rfind(GetParam().errStart, 0), 0u) << result.err;
    EXPECT_EQ(test::FileNamesIn(dir.path()), std::vector<std::string>{"calls.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    CliReference, CliFetchUsage,
    ::testing::Values(FetchUsageCase{"empty_url", {"--url", ""}, "--url: an empty value"},
                      FetchUsageCase{"empty_cacert", {"--url", "https://127.0.0.1:1/calls.txt", "--cacert", ""},
                                     "--cacert: an empty value"},
                      FetchUsageCase{"empty_data_folder", {"--url", "https://127.0.0.1:1/calls.txt", "--data", ""},
                                     "--data: an empty value"}),
    test::RowName);

#if !TARVONEL_HTTPS
// The .invalid domain is reserved and never resolves, so a run that tried the network would fail
// with some other message than this one.
TEST(CliReference, FetchWithoutAnHttpsClientSaysSoAndExitsOne) {
    test::TempDir dir;
    test::WriteFile(dir / "calls.txt", "K1AB,FN42\r\n");
    const auto result = RunProgram(TARVONEL_CLI, {"fetch", "calls", "--url", "https://example.invalid/calls.txt"},
                                   dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Starting calls.txt download\n");
    EXPECT_EQ(result.err, "Download failed: this build has no HTTPS client.\n");
    EXPECT_EQ(test::ReadFile(dir / "calls.txt"), "K1AB,FN42\r\n") << "the earlier copy stays";
}

TEST(CliReference, FetchDayWithoutAnHttpsClientSaysSoAndLeavesNoFile) {
    test::TempDir dir;
    const auto result = RunProgram(
        TARVONEL_CLI, {"fetch", "day", "20170717", "--url", "https://example.invalid/{date}.zip"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Starting 20170717.zip download\n");
    EXPECT_EQ(result.err, "Download failed: this build has no HTTPS client.\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no zip and no temporary file";
}
#endif

// Unlike fetch and cty, skim prints no start line before it finds its input missing, hence the
// empty standard output.
TEST(CliReference, SkimWithoutSkimmersFileIsAClearError) {
    test::TempDir dir;
    const auto result = RunProgram(TARVONEL_CLI, {"skim", "--data", dir.path().string()}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "No skimmers.txt in " + dir.path().string() + ": copy the RBN nodes page into it first.\n");
}

TEST(CliReference, CtyWithoutCountryFileStopsWithFileNotFound) {
    test::TempDir dir;
    const auto result = RunProgram(TARVONEL_CLI, {"cty"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Starting ctybasic.txt conversion\n");
    EXPECT_EQ(result.err, "File not found.\n");
}

// A cty.dat cut inside an alias list (here as a broken transfer left it) is refused
// in one line naming it, and the earlier table stays.
TEST(CliReference, CtyCutShortIsRefusedAndKeepsTheTable) {
    test::TempDir dir;
    test::WriteFile(dir / "cty.dat", "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\r\n    XQ1,\r\n    =NP2WJ(4)");
    test::WriteFile(dir / "ctybasic.txt", "earlier table\r\n");
    const auto result = RunProgram(TARVONEL_CLI, {"cty", "--data", dir.path().string()}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Starting ctybasic.txt conversion\n");
    EXPECT_EQ(result.err, "The alias list on line 2 in " + (dir / "cty.dat").string() +
                              " has no \";\" before the end of the file: the file was cut short.\n");
    EXPECT_EQ(test::ReadFile(dir / "ctybasic.txt"), "earlier table\r\n");
}

}  // namespace
}  // namespace tarvonel
