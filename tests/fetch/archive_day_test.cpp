/*
 * Checks how the text a user gives for a day or a range becomes a list of archive days, and how a
 * day becomes a download URL. Tables of rows drive the parameterised tests: one for accepted
 * texts, one for refused texts with their full error messages, one for URL templates. "Today" is
 * passed in as a fixed date, so the results do not depend on the clock.
 */
#include "fetch/archive_day.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using namespace std::chrono;
using test::ErrorOf;

// The first day that is still refused: the rows below take 2026-12-15 as yesterday's complete
// archive and refuse 2026-12-16 itself.
constexpr Day kToday{year{2026}, December, day{16}};

// Turns days into YYYYMMDD texts, so that the rows can list plain strings and a failed comparison
// prints readable dates.
std::vector<std::string> Compact(const std::vector<Day>& days) {
    std::vector<std::string> texts;
    for (const Day d : days) texts.push_back(CompactDate(d));
    return texts;
}

struct DaysCase {
    const char* name;
    const char* text;
    std::vector<std::string> days;
};

class ArchiveDaysOf : public ::testing::TestWithParam<DaysCase> {};

TEST_P(ArchiveDaysOf, ListsEveryDay) { EXPECT_EQ(Compact(ArchiveDays(GetParam().text, kToday)), GetParam().days); }

// The ranges include both ends and follow the calendar: 20160228..20160301 gives three days
// because 2016 is a leap year. The two ends of a range may be written in different forms.
// 2009-02-21 is the earliest day accepted, the counterpart of the refused 2009-02-20 below.
INSTANTIATE_TEST_SUITE_P(
    ArchiveDays, ArchiveDaysOf,
    ::testing::Values(DaysCase{"compact_date", "20170717", {"20170717"}},
                      DaysCase{"dashed_date", "2017-07-17", {"20170717"}},
                      DaysCase{"first_archive_day", "20090221", {"20090221"}},
                      DaysCase{"yesterday", "2026-12-15", {"20261215"}},
                      DaysCase{"range_over_a_month_end", "20170630..2017-07-02", {"20170630", "20170701", "20170702"}},
                      DaysCase{"range_over_a_leap_day", "20160228..20160301", {"20160228", "20160229", "20160301"}},
                      DaysCase{"range_of_one_day", "20170717..20170717", {"20170717"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    const char* text;
    const char* error;
};

class ArchiveDaysRefused : public ::testing::TestWithParam<RefusedCase> {};

// GetParam() is static and kToday is a namespace constant, so the lambda needs no capture. ErrorOf
// gives the message as text, which is compared whole.
TEST_P(ArchiveDaysRefused, WithAClearError) {
    EXPECT_EQ(ErrorOf([] { ArchiveDays(GetParam().text, kToday); }), GetParam().error);
}

// The error names the day at fault, not the range: 20261214..20261216 is refused for its last day,
// 20081231..20090222 for its first. "20170717.." quotes '' because the text after the dots is what
// fails to be a date. "2017-+7-17" has the ten characters and the dashes of a good date, so only a
// strict look at the digits refuses it; a number parser that takes signs would read +7 as July.
INSTANTIATE_TEST_SUITE_P(
    ArchiveDays, ArchiveDaysRefused,
    ::testing::Values(
        RefusedCase{"today", "20261216",
                    "The RBN has no archive for 2026-12-16 yet: it publishes a day only after the day has ended (UTC)"},
        RefusedCase{"next_year", "2027-01-01",
                    "The RBN has no archive for 2027-01-01 yet: it publishes a day only after the day has ended (UTC)"},
        RefusedCase{"range_into_today", "20261214..20261216",
                    "The RBN has no archive for 2026-12-16 yet: it publishes a day only after the day has ended (UTC)"},
        RefusedCase{"day_before_the_archive", "20090220",
                    "The RBN has no archive for 2009-02-20: its archive starts on 2009-02-21"},
        RefusedCase{"range_from_before_the_archive", "20081231..20090222",
                    "The RBN has no archive for 2008-12-31: its archive starts on 2009-02-21"},
        RefusedCase{"no_such_day", "20170230", "'20170230' is not a date: write YYYYMMDD or YYYY-MM-DD"},
        RefusedCase{"month_13", "2017-13-01", "'2017-13-01' is not a date: write YYYYMMDD or YYYY-MM-DD"},
        RefusedCase{"short_date", "2017717", "'2017717' is not a date: write YYYYMMDD or YYYY-MM-DD"},
        RefusedCase{"slashes", "2017/07/17", "'2017/07/17' is not a date: write YYYYMMDD or YYYY-MM-DD"},
        RefusedCase{"sign_in_a_field", "2017-+7-17", "'2017-+7-17' is not a date: write YYYYMMDD or YYYY-MM-DD"},
        RefusedCase{"empty", "", "'' is not a date: write YYYYMMDD or YYYY-MM-DD"},
        RefusedCase{"range_without_end", "20170717..", "'' is not a date: write YYYYMMDD or YYYY-MM-DD"},
        RefusedCase{"backwards_range", "20170720..20170710", "The range 20170720..20170710 ends before it starts"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UrlCase {
    const char* name;
    const char* urlTemplate;
    const char* url;
};

class ArchiveUrlOf : public ::testing::TestWithParam<UrlCase> {};

// Month and day have one digit each here, so the expected 20170707 also proves the padding with
// zeros.
TEST_P(ArchiveUrlOf, FillsInTheDate) {
    EXPECT_EQ(ArchiveUrl(GetParam().urlTemplate, Day{year{2017}, July, day{7}}), GetParam().url);
}

// Each {date} is filled in, not just the first. A template without one comes back unchanged:
// ArchiveUrl does not complain, and refusing such a template is left to CheckUrlTemplate, tested
// below.
INSTANTIATE_TEST_SUITE_P(
    ArchiveUrl, ArchiveUrlOf,
    ::testing::Values(UrlCase{"default_host", "https://data.reversebeacon.net/rbn_history/{date}.zip",
                              "https://data.reversebeacon.net/rbn_history/20170707.zip"},
                      UrlCase{"twice", "https://m.example/{date}/{date}.zip",
                              "https://m.example/20170707/20170707.zip"},
                      UrlCase{"no_placeholder", "https://m.example/day.zip", "https://m.example/day.zip"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveUrl, TemplateOfAHost) {
    EXPECT_EQ(ArchiveUrlTemplate("data.reversebeacon.net"), "https://data.reversebeacon.net/rbn_history/{date}.zip");
    EXPECT_EQ(ErrorOf([] { CheckUrlTemplate("https://m.example/day.zip"); }),
              "The URL https://m.example/day.zip has no {date} for the day to fetch");
    // "(no error)" is what ErrorOf gives when nothing is thrown, so this line checks that a good
    // template is accepted.
    EXPECT_EQ(ErrorOf([] { CheckUrlTemplate("https://m.example/{date}.zip"); }), "(no error)");
}

}  // namespace
}  // namespace tarvonel
