/*
 * Checks how one field is cut out of a delimited line, each table row being one call with its
 * expected text. Fields count from 1, and an index of 0 or past the last field gives empty text,
 * just as an empty field does, so the result alone can't tell these apart.
 */
#include "common/extract_field.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

struct FieldCase {
    const char* name;
    const char* line;
    char delimiter;
    int index;
    const char* expected;
};

class ExtractFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ExtractFieldTest, GivesTheField) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(ExtractField(c.line, c.delimiter, c.index), c.expected);
}

// Every delimiter starts a new field: "a,b," has an empty third one, and two spaces between date
// and time push the time from field 2 to field 3. Quotes protect nothing, so the comma inside them
// splits too and field 2 is b with the closing quote.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtractFieldTest,
    ::testing::Values(FieldCase{"first", "a,b,c", ',', 1, "a"}, FieldCase{"last", "a,b,c", ',', 3, "c"},
                      FieldCase{"past_the_end", "a,b,c", ',', 4, ""},
                      FieldCase{"empty_between", "a,,c", ',', 2, ""},
                      FieldCase{"after_empty", "a,,c", ',', 3, "c"},
                      FieldCase{"leading_delimiter", ",b", ',', 1, ""},
                      FieldCase{"after_leading", ",b", ',', 2, "b"},
                      FieldCase{"trailing_delimiter_adds_empty_field", "a,b,", ',', 3, ""},
                      FieldCase{"no_delimiter", "abc", ',', 1, "abc"},
                      FieldCase{"no_second_field", "abc", ',', 2, ""},
                      FieldCase{"empty_line", "", ',', 1, ""}, FieldCase{"index_zero", "a,b,c", ',', 0, ""},
                      FieldCase{"spaces_kept", "x , y", ',', 2, " y"},
                      FieldCase{"quotes_are_plain", "\"a,b\",c", ',', 2, "b\""},
                      FieldCase{"time_of_date", "2021-01-15 07:08:09", ' ', 2, "07:08:09"},
                      FieldCase{"two_spaces_give_empty_time", "2021-01-15  07:08:09", ' ', 2, ""},
                      FieldCase{"tab", "N4ZR/3\tx\tFM19", '\t', 3, "FM19"},
                      FieldCase{"index_255", "a", ',', 255, ""}),
    test::RowName);

}  // namespace
}  // namespace tarvonel
