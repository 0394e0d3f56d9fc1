#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::RunProgram;

struct CliCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* out;
};

class CliGeodesyTest : public ::testing::TestWithParam<CliCase> {};

TEST_P(CliGeodesyTest, PrintsTheAnswer) {
    test::TempDir dir;
    const auto result = RunProgram(TARVONEL_CLI, GetParam().args, dir.path());
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
    EXPECT_EQ(result.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliGeodesyTest,
    ::testing::Values(CliCase{"negative_numbers_are_values", {"bearing", "-33.87", "151.21"}, 0, "34\n"},
                      CliCase{"grid_option", {"bearing", "--grid", "JJ00", "0", "-10"}, 0, "270\n"},
                      CliCase{"grid_trimmed", {"bearing", "--grid", " JJ00\t", "10", "0"}, 0, "360\n"},
                      CliCase{"locator", {"locator", "QF55HJ"}, 0, "-34.625 150.583333333333\n"},
                      CliCase{"locator_south_west", {"locator", "GG66RS"}, 0, "-23.25 -46.5833333333333\n"},
                      CliCase{"bad_number_fails", {"bearing", "abc", "1"}, 1, ""},
                      CliCase{"missing_argument_is_usage", {"bearing", "1"}, 2, ""},
                      CliCase{"unknown_command_is_usage", {"frobnicate"}, 2, ""}),
    test::RowName);

TEST(CliErrors, FailureGoesToStderrWithAFullStop) {
    test::TempDir dir;
    const auto result = RunProgram(TARVONEL_CLI, {"bearing", "abc", "1"}, dir.path());
    EXPECT_EQ(result.err, "'abc' is not a valid floating point value.\n");
}

TEST(CliHelp, ExplainsEveryCommandWithAnExample) {
    test::TempDir dir;
    for (const char* command : {"convert", "bearing", "locator", "skim", "cty", "fetch"}) {
        const auto result = RunProgram(TARVONEL_CLI, {command, "--help"}, dir.path());
        EXPECT_EQ(result.exitCode, 0) << command;
        EXPECT_NE(result.out.find("Example: tarvonel-cli " + std::string(command)), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace tarvonel
