/*
 * Fixes the name an output gets beside its input, and the reverse check that knows such a name for
 * a given call. One table sends paths and calls through OutputFileName; the other asks
 * IsConvertedFor about names of that form, with and without the word heard. Both rest on the same
 * replacement of characters in the call, so a change to it must be made on both sides.
 */
#include "spotconv/output_name.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

struct NameCase {
    const char* name;
    const char* input;
    const char* call;
    const char* output;
};

class OutputFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(OutputFileNameTest, LandsBesideTheInput) {
    const NameCase& c = GetParam();
    // Compared as UTF-8 (u8string): a narrow string would go through the code page on Windows.
    const std::filesystem::path input(reinterpret_cast<const char8_t*>(c.input));
    // The generic form has forward slashes on Windows too, so one expected text serves every
    // platform.
    const std::u8string output = OutputFileName(input, c.call).generic_u8string();
    EXPECT_EQ(std::string(output.begin(), output.end()), c.output);
}

// Each forbidden or control character becomes one underscore, while bytes outside ASCII stay: in
// a\nb\x7f\x1b[1m:c four characters are replaced and [1m is kept. The last extension gives way to
// .csv, and the added call keeps the output from taking the input's own name. The split literal
// before d is needed because d is a hex digit and would be read into the escape \xB3.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputFileNameTest,
    ::testing::Values(NameCase{"plain", "/rbn/spots.csv", "QZ7RLM", "/rbn/spots QZ7RLM.csv"},
                      NameCase{"upper_case_extension", "/rbn/SPOTS.CSV", "QZ7RLM", "/rbn/SPOTS QZ7RLM.csv"},
                      NameCase{"empty_call", "/rbn/spots.csv", "", "/rbn/spots .csv"},
                      NameCase{"extension_in_folder_untouched", "/a.csv/b.csv", "QZ7RLM", "/a.csv/b QZ7RLM.csv"},
                      NameCase{"only_last_extension", "/rbn/x.csv.csv", "K1AB", "/rbn/x.csv K1AB.csv"},
                      NameCase{"slash_in_call", "/rbn/day.csv", "N4ZR/3", "/rbn/day N4ZR_3.csv"},
                      NameCase{"forbidden_characters", "/rbn/day.csv", "a\\b:c*d?e\"f<g>h|i\x01",
                               "/rbn/day a_b_c_d_e_f_g_h_i_.csv"},
                      // A zip member's name comes from the zip: anything may stand in it.
                      NameCase{"control_characters_in_name", "/rbn/a\nb\x7f\x1b[1m:c.csv", "QZ7RLM",
                               "/rbn/a_b__[1m_c QZ7RLM.csv"},
                      NameCase{"no_extension_never_overwrites", "/rbn/spots", "QZ7RLM", "/rbn/spots QZ7RLM.csv"},
                      NameCase{"other_extension", "/rbn/spots.txt", "QZ7RLM", "/rbn/spots QZ7RLM.csv"},
                      NameCase{"name_outside_ascii", "/rbn/\xC3\x85ngstr\xC3\xB6m.csv", "QZ7RLM",
                               "/rbn/\xC3\x85ngstr\xC3\xB6m QZ7RLM.csv"},
                      NameCase{"folder_outside_ascii", "/J\xC3\xBCrgen/\xC5\x81\xC3\xB3" "d\xC5\xBA.csv", "QZ7RLM",
                               "/J\xC3\xBCrgen/\xC5\x81\xC3\xB3" "d\xC5\xBA QZ7RLM.csv"}),
    test::RowName);

struct ConvertedCase {
    const char* name;
    const char* file;
    const char* call;
    bool converted;
};

class IsConvertedForTest : public ::testing::TestWithParam<ConvertedCase> {};

// The check finds what OutputFileName writes, on either side: a call that cannot
// stand in a file name as it is too.
TEST_P(IsConvertedForTest, FindsTheNamesOutputsGet) {
    const ConvertedCase& c = GetParam();
    // No file is created under this folder, so the answer has to come from the name alone.
    const std::filesystem::path file = std::filesystem::path("/rbn") / c.file;
    EXPECT_EQ(IsConvertedFor(SpotInput{file, {}, file}, c.call), c.converted);
}

// HA6PX/P is first turned into HA6PX_P and then compared as a whole, so a file for HA6PX_P is not
// one for HA6PX. Something must stand before the space: a name made of the tail alone is no
// output.
INSTANTIATE_TEST_SUITE_P(
    Table, IsConvertedForTest,
    ::testing::Values(ConvertedCase{"beacon_output", "day HA6PX.csv", "HA6PX", true},
                      ConvertedCase{"heard_output", "day HA6PX heard.csv", "HA6PX", true},
                      ConvertedCase{"portable_beacon", "day HA6PX_P.csv", "HA6PX/P", true},
                      ConvertedCase{"portable_heard", "day HA6PX_P heard.csv", "HA6PX/P", true},
                      ConvertedCase{"other_call", "day HA6PX_P.csv", "HA6PX", false},
                      ConvertedCase{"spot_file", "day.csv", "HA6PX/P", false},
                      ConvertedCase{"only_the_tail", " HA6PX_P.csv", "HA6PX/P", false}),
    test::RowName);

}  // namespace
}  // namespace tarvonel
