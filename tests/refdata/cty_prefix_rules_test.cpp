/*
 * Pins down, row by row, how the two key rules turn country file text into table keys:
 * PrimaryPrefix for the prefix in a header and CleanAlias for one entry of an alias list. Both
 * suites share one row type of input and expected key, and the row's name becomes the test's name.
 */
#include "refdata/cty_prefix_rules.h"

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

struct RuleCase {
    const char* name;
    const char* input;
    const char* expected;
};

std::string RowName(const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; }

class PrimaryPrefixRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PrimaryPrefixRule, GivesTheKey) { EXPECT_EQ(PrimaryPrefix(GetParam().input), GetParam().expected); }

// Text up to a star goes first. The part after the first slash is then upper-cased and joined on,
// with a 0 between unless a digit precedes it: 3D2/c gives 3D2C, XQ/a gives XQ0A.
const RuleCase kPrimaryPrefixRows[] = {
    {"plain", "3A", "3A"},
    {"empty", "", ""},
    {"star_dropped", "*4U1V", "4U1V"},
    {"star_keeps_ten_after_it", "*ABCDEFGHIJKL", "ABCDEFGHIJ"},
    {"star_anywhere", "X*IT9", "IT9"},
    {"area_after_digit", "3D2/c", "3D2C"},
    {"area_after_letter_gets_zero", "XQ/a", "XQ0A"},
    {"long_area_after_letter", "XQ/ab", "XQ0AB"},
    {"slash_first", "/a", "0A"},
    {"star_then_slash", "*XQ/a", "XQ0A"},
    {"shetland", "*GM/s", "GM0S"},
    {"only_the_area_upper_cased", "xq/a", "xq0A"},
    {"area_keeps_ten", "XQ/abcdefghijkl", "XQ0ABCDEFGHIJ"},
    {"first_slash_only", "XQ/a/b", "XQ0A/B"},
};

INSTANTIATE_TEST_SUITE_P(CtyPrefix, PrimaryPrefixRule, ::testing::ValuesIn(kPrimaryPrefixRows), RowName);

class AliasCleaning : public ::testing::TestWithParam<RuleCase> {};

TEST_P(AliasCleaning, GivesTheKey) { EXPECT_EQ(CleanAlias(GetParam().input), GetParam().expected); }

// The "[" cut comes before "=" is looked at, or XQ[=5] would yield 5. The limit of ten belongs to
// "=" entries: VE2{NA}~-5~ keeps all eleven characters.
const RuleCase kAliasCleaningRows[] = {
    {"plain_prefix", "XQ1", "XQ1"},
    {"lower_case_stays", "xq1", "xq1"},
    {"end_of_list", "XQ2;", "XQ2"},
    {"end_of_list_alone", ";", ""},
    {"empty", "", ""},
    {"itu_zone", "XQ1[28]", "XQ1"},
    {"cq_zone", "XQ1(15)", "XQ1"},
    {"both_zones", "XQ1(15)[28]", "XQ1"},
    {"exact_call", "=XQ0ABC", "XQ0ABC"},
    {"exact_call_cut_to_ten", "=XQ0LONGCALL/MM[30];", "XQ0LONGCAL"},
    {"ten_counts_the_cq_zone", "=K1ABCDEFG(5)", "K1ABCDEFG"},
    {"cq_zone_beyond_ten", "=K1ABCDEFGHIJK(5)", "K1ABCDEFGH"},
    {"itu_zone_cut_before_exact_call", "XQ[=5]", "XQ"},
    {"star_keeps_what_follows", "AB*XQ5", "XQ5"},
    {"other_markers_stay", "VE2{NA}~-5~", "VE2{NA}~-5~"},
    {"slash_rule_not_applied", "XQ/a", "XQ/a"},
    {"blanks_trimmed", " \tXQ1 ", "XQ1"},
    {"blank_before_zone_trimmed", "=XQ1 (5)", "XQ1"},
};

INSTANTIATE_TEST_SUITE_P(CtyAlias, AliasCleaning, ::testing::ValuesIn(kAliasCleaningRows), RowName);

}  // namespace
}  // namespace tarvonel
