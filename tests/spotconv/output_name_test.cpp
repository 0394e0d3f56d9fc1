#include "spotconv/output_name.h"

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
    EXPECT_EQ(OutputFileName(c.input, c.call).generic_string(), c.output);
}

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
                      NameCase{"no_extension_never_overwrites", "/rbn/spots", "QZ7RLM", "/rbn/spots QZ7RLM.csv"},
                      NameCase{"other_extension", "/rbn/spots.txt", "QZ7RLM", "/rbn/spots QZ7RLM.csv"}),
    test::RowName);

}  // namespace
}  // namespace tarvonel
