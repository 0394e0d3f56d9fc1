/*
 * Feeds ParseUtcTime a table of texts, one test for each row, and compares the result with the
 * row's seconds. An accepted text must give the exact count, negative before 1970; a refused one
 * must give nullopt. The way back from seconds to days and minutes is checked apart, on both sides
 * of zero.
 */
#include "common/utc_time.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

// Seconds since 1970 from Python's calendar.timegm, an independent source.
struct TimeRow {
    const char* name;
    const char* text;
    std::optional<std::int64_t> seconds;
};

class UtcTimeRead : public ::testing::TestWithParam<TimeRow> {};

TEST_P(UtcTimeRead, ReadsExactlyTheRbnTimeForm) { EXPECT_EQ(ParseUtcTime(GetParam().text), GetParam().seconds); }

INSTANTIATE_TEST_SUITE_P(
    Rows, UtcTimeRead,
    ::testing::Values(TimeRow{"epoch", "1970-01-01 00:00:00", 0},
                      TimeRow{"rbn_day", "2017-07-17 00:00:25", 1500249625},
                      TimeRow{"last_second_of_a_day", "2017-07-17 23:59:59", 1500335999},
                      TimeRow{"leap_day", "2016-02-29 12:00:00", 1456747200},
                      TimeRow{"century_not_leap", "2100-03-01 00:00:00", 4107542400},
                      TimeRow{"before_1970", "1969-12-31 23:59:59", -1},
                      TimeRow{"no_leap_day_in_2017", "2017-02-29 00:00:00", std::nullopt},
                      TimeRow{"hour_24", "2017-07-17 24:00:00", std::nullopt},
                      TimeRow{"month_13", "2017-13-01 00:00:00", std::nullopt},
                      TimeRow{"t_separator", "2017-07-17T00:00:25", std::nullopt},
                      TimeRow{"date_only", "2017-07-17", std::nullopt},
                      TimeRow{"header", "date", std::nullopt},
                      TimeRow{"zip_rows_line", "(612345 rows)", std::nullopt},
                      TimeRow{"letter_in_digits", "2017-07-1x 00:00:25", std::nullopt}),
    test::RowName);

TEST(UtcTime, WritesDaysAndMinutes) {
    EXPECT_EQ(DayText(0), "1970-01-01");
    EXPECT_EQ(DayText(17364), "2017-07-17");
    // The seconds are dropped, not rounded: 23:59:59 stays at 23:59 and does not become the next
    // midnight.
    EXPECT_EQ(MinuteText(1500335999), "2017-07-17 23:59");
    EXPECT_EQ(MinuteText(-1), "1969-12-31 23:59");
    // Days round down, also below zero. Plain integer division would turn -1 / 86400 into 0 and
    // put the last second of 1969 on the first day of 1970.
    EXPECT_EQ(DayOf(-1), -1);
    EXPECT_EQ(DayOf(86399), 0);
    EXPECT_EQ(DayOf(86400), 1);
}

}  // namespace
}  // namespace tarvonel
