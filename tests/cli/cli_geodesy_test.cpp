/*
 * Runs the program's bearing and locator commands and checks the printed numbers, and checks how
 * wrong input and missing files are reported. A table of command lines covers exit codes and
 * stdout; the tests after it compare the error texts, which the table leaves out. Wrong command
 * lines end with exit 2, and work that fails ends with exit 1. Each test runs in an empty folder,
 * so no answer can depend on tables lying there.
 */
#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::RunProgram;

// One command line with its exit code and its whole stdout, newline included. Refused rows expect
// an empty stdout.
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

// A locator gives the south-west corner of its square: in QF55HJ the longitude is 140 + 10 + 7 x 5
// minutes = 150.5833, the latitude -40 + 5 + 9 x 2.5 minutes = -34.625. For JN97AB12 the answer is
// that of JN97AB. JJ00 is 0, 0, which makes the bearings easy to check: due west is 270, and due
// north is printed as 360, not 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CliGeodesyTest,
    ::testing::Values(CliCase{"negative_numbers_are_values", {"bearing", "-33.87", "151.21"}, 0, "34\n"},
                      CliCase{"grid_option", {"bearing", "--grid", "JJ00", "0", "-10"}, 0, "270\n"},
                      CliCase{"grid_trimmed", {"bearing", "--grid", " JJ00\t", "10", "0"}, 0, "360\n"},
                      CliCase{"locator", {"locator", "QF55HJ"}, 0, "-34.625 150.583333333333\n"},
                      CliCase{"locator_south_west", {"locator", "GG66RS"}, 0, "-23.25 -46.5833333333333\n"},
                      CliCase{"locator_of_eight_characters", {"locator", "JN97AB12"}, 0, "47.0416666666667 18\n"},
                      CliCase{"locator_trimmed_any_case", {"locator", " qf55hj "}, 0, "-34.625 150.583333333333\n"},
                      CliCase{"locator_too_short_refused", {"locator", "JN9"}, 2, ""},
                      CliCase{"locator_past_the_fields_refused", {"locator", "ZZ99"}, 2, ""},
                      CliCase{"bearing_grid_refused", {"bearing", "--grid", "JN9", "0", "0"}, 2, ""},
                      CliCase{"skim_grid_refused", {"skim", "--grid", "QF55H"}, 2, ""},
                      CliCase{"convert_grid_refused", {"convert", "x.csv", "--grid", "1234"}, 2, ""},
                      CliCase{"latitude_past_the_pole_refused", {"bearing", "1000", "0"}, 2, ""},
                      CliCase{"longitude_past_180_refused", {"bearing", "0", "-180.5"}, 2, ""},
                      CliCase{"south_pole_at_the_date_line", {"bearing", "--grid", "JJ00", "-90", "180"}, 0, "180\n"},
                      CliCase{"bad_number_is_usage", {"bearing", "abc", "1"}, 2, ""},
                      CliCase{"bad_longitude_is_usage", {"bearing", "1", "1e308"}, 2, ""},
                      CliCase{"missing_argument_is_usage", {"bearing", "1"}, 2, ""},
                      CliCase{"unknown_command_is_usage", {"frobnicate"}, 2, ""}),
    test::RowName);

// The folder is empty, so cty finds no input. The command line itself is right, hence exit 1
// rather than 2 and no help line.
TEST(CliErrors, FailureGoesToStderrWithAFullStop) {
    test::TempDir dir;
    const auto result = RunProgram(TARVONEL_CLI, {"cty", "--data", dir.path().string()}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "File not found.\n");
}

TEST(CliErrors, AGridThatIsNoLocatorIsNamedWithTheFormItShouldHave) {
    test::TempDir dir;
    const auto result = RunProgram(TARVONEL_CLI, {"bearing", "--grid", "JN9", "0", "0"}, dir.path());
    // Only this part of the message is fixed; the text around it may change.
    EXPECT_NE(result.err.find("\"JN9\" is not a Maidenhead locator: give 4, 6 or 8 characters"), std::string::npos)
        << result.err;
}

// A wrong command line: exit 2, the usage error's text.
TEST(CliErrors, ACoordinateOutsideItsRangeOrNoNumberIsNamed) {
    // The limits themselves are valid, as the table's row with -90 and 180 shows; half a degree
    // past 180 is not. Text that is no number gets a message of its own.
    test::TempDir dir;
    EXPECT_EQ(RunProgram(TARVONEL_CLI, {"bearing", "1000", "0"}, dir.path()).err,
              "Latitude 1000 is outside -90..90\nRun with --help for more information.\n");
    EXPECT_EQ(RunProgram(TARVONEL_CLI, {"bearing", "0", "-180.5"}, dir.path()).err,
              "Longitude -180.5 is outside -180..180\nRun with --help for more information.\n");
    EXPECT_EQ(RunProgram(TARVONEL_CLI, {"bearing", "abc", "1"}, dir.path()).err,
              "'abc' is not a valid floating point value\nRun with --help for more information.\n");
}

TEST(CliHelp, ExplainsEveryCommandWithAnExample) {
    test::TempDir dir;
    // A command is checked only when it stands in this list. Its help must hold an example that
    // starts with the program and that command.
    for (const char* command : {"convert", "bearing", "locator", "skim", "cty", "fetch"}) {
        const auto result = RunProgram(TARVONEL_CLI, {command, "--help"}, dir.path());
        EXPECT_EQ(result.exitCode, 0) << command;
        EXPECT_NE(result.out.find("Example: tarvonel-cli " + std::string(command)), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace tarvonel
