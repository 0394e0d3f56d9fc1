/*
 * Fixes how spot dates become day/month/year text. RewriteDate chooses the form by the length of
 * the text and reads the parts by position. RewriteSpotDate takes field 11 of a line, rewrites it
 * and puts the result wherever the old text occurs in that line.
 */
#include "spotconv/date_rewrite.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

struct DateCase {
    const char* name;
    const char* date;
    const char* rewritten;
};

class RewriteDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(RewriteDateTest, RewritesByLength) { EXPECT_EQ(RewriteDate(GetParam().date), GetParam().rewritten); }

// Lengths 9, 10 and 19 are rewritten; 8, 11 and 0 come back as they are. Of 10 characters, 1-4 are
// the year, 6-7 the month and 9-10 the day, whatever they hold: 15/01/2021 yields 21, /2 and 15/0,
// so a converted date does not survive a second pass.
INSTANTIATE_TEST_SUITE_P(
    Table, RewriteDateTest,
    ::testing::Values(DateCase{"month_name", "15-Jan-21", "15/01/2021"},
                      DateCase{"month_name_any_case", "15-dEc-21", "15/12/2021"},
                      DateCase{"unknown_month_kept_upper_case", "15-Foo-21", "15/FOO/2021"},
                      DateCase{"iso_date", "2021-01-15", "15/01/2021"},
                      DateCase{"iso_date_time", "2021-01-15 07:08:09", "15/01/2021 07:08:09"},
                      DateCase{"t_separator_keeps_date_only", "2021-01-15T07:08:09", "15/01/2021"},
                      DateCase{"separators_not_checked", "2021/01/15", "15/01/2021"},
                      DateCase{"day_first_read_by_position", "15-01-2021", "21/-2/15-0"},
                      DateCase{"already_converted", "15/01/2021", "21//2/15/0"},
                      DateCase{"eight_characters_unchanged", "15-01-21", "15-01-21"},
                      DateCase{"eleven_characters_unchanged", "15-Jan-2021", "15-Jan-2021"},
                      DateCase{"empty", "", ""}, DateCase{"result_trimmed", " 1-Jan-21", "1/01/2021"}),
    test::RowName);

TEST(RewriteSpotDate, ReplacesEveryOccurrenceIgnoringCase) {
    EXPECT_EQ(RewriteSpotDate("QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h"),
              "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h");
    // Only field 11 is looked at to find the date, yet field 2 and the end of the last field
    // change with it.
    EXPECT_EQ(RewriteSpotDate("X,15-JAN-21,b,c,d,e,f,g,h,i,15-Jan-21,x15-jan-21"),
              "X,15/01/2021,b,c,d,e,f,g,h,i,15/01/2021,x15/01/2021");
    EXPECT_EQ(RewriteSpotDate("2021-01-15,a,b,c,d,e,f,g,h,i,2021-01-15,x2021-01-152021-01-15"),
              "15/01/2021,a,b,c,d,e,f,g,h,i,15/01/2021,x15/01/202115/01/2021")
        << "a date without letters, found by the plain search";
    EXPECT_EQ(RewriteSpotDate("X,a,b"), "X,a,b") << "no field 11: the line keeps its text";
}

}  // namespace
}  // namespace tarvonel
