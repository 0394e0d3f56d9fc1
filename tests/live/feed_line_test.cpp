/*
 * Checks ArchiveLineOfFeed, which turns one line of the live telnet feed into the comma-separated
 * line the archive uses, or into nothing when the line is not a spot. The feed gives only hours
 * and minutes, so the date comes from the clock passed in, and prefixes and continents come from
 * the country list. Each row therefore pairs a feed line with a clock time and the exact archive
 * text expected.
 */
#include "live/feed_line.h"

#include <string>

#include <gtest/gtest.h>

#include "common/line_list.h"

namespace tarvonel {
namespace {

// 2026-12-19 23:00:10, 2026-12-20 00:01:30 and 2026-12-19 23:59:50 UTC.
constexpr std::int64_t kEvening = 1797721210;
// Ninety seconds into the new day: a line stamped 2359Z must still get the date of the day before.
constexpr std::int64_t kAfterMidnight = 1797724890;
// Ten seconds before midnight: a line stamped 0000Z must get the date of the day to come.
constexpr std::int64_t kBeforeMidnight = 1797724790;

// A small country list whose entries start with the call prefix. The archive line holds the
// matched prefix and not the country's name, so JA and JI, or DL and DK, stay apart although they
// share a country. 4U1UN is listed as a whole call, and XX has no entry on purpose, for the row
// with an unknown country.
LineList Countries() {
    LineList list(LineList::Order::Sorted);
    for (const char* line : {"EA,Spain,EU {40.32^3.43}", "K,United States,NA {37.53^91.67}",
                             "AB,United States,NA {37.53^91.67}", "JA,Japan,AS {36.40^-138.38}", "JI,Japan,AS {36.40^-138.38}",
                             "R,European Russia,EU {53.65^-41.37}", "DL,Fed. Rep. of Germany,EU {51.00^-10.00}",
                             "4U1UN,United Nations HQ,NA {40.75^73.97}", "DK,Fed. Rep. of Germany,EU {51.00^-10.00}"})
        list.Add(line);
    return list;
}

struct FeedCase {
    const char* name;
    const char* line;
    std::int64_t now;
    const char* archive;  // nullptr: not a spot
};

class FeedLineTest : public ::testing::TestWithParam<FeedCase> {};

TEST_P(FeedLineTest, ReadsAsTheArchiveWritesIt) {
    const FeedCase& c = GetParam();
    const LineList countries = Countries();
    const std::optional<std::string> got = ArchiveLineOfFeed(c.line, countries, c.now);
    if (c.archive == nullptr) {
        // The streamed text is evaluated only when the expectation fails, and then the optional
        // holds a value, so the dereference is valid.
        EXPECT_FALSE(got.has_value()) << *got;
    } else {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.archive);
    }
}

// FeedCase keeps only a pointer into this text, so it must outlive the table: a temporary string
// would be gone before the tests run.
const std::string kOverLong = "DX de EA5WU-#:     7018.3  " + std::string(2000, 'X') + " CW 19 dB 18 WPM CQ 2259Z";

// In the second row KM3T-2-#: loses only the -#: ending, 14025.0 becomes 14025 and gives the band
// 20m, and 2259Z becomes 22:59:00 on the clock's date. The JI1HFJ row has no blank between colon
// and frequency, so splitting at blanks alone would not do. A locator such as JO31 is dropped, a
// missing speed leaves its field empty, BPS and WPM share one field, and a type may be two words,
// as in NCDXF B. A comma in a call is refused, since it would shift the fields after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, FeedLineTest,
    ::testing::Values(
        FeedCase{"cw_cq", "DX de EA5WU-#:     7018.3  RW1M         CW    19 dB  18 WPM  CQ      2259Z", kEvening,
                 "EA5WU,EA,EU,7018.3,40m,RW1M,R,EU,CQ,19,2026-12-19 22:59:00,18,CW"},
        FeedCase{"second_skimmer_keeps_its_number", "DX de KM3T-2-#:  14025.0  DL1ABC  CW  12 dB  25 WPM  DX  2259Z",
                 kEvening, "KM3T-2,K,NA,14025,20m,DL1ABC,DL,EU,DX,12,2026-12-19 22:59:00,25,CW"},
        FeedCase{"skimmer_joined_to_frequency", "DX de JI1HFJ-#:1294068.2  JA1ABC  CW  8 dB  20 WPM  CQ  2258Z",
                 kEvening, "JI1HFJ,JI,AS,1294068.2,23cm,JA1ABC,JA,AS,CQ,8,2026-12-19 22:58:00,20,CW"},
        FeedCase{"ft8_with_locator_no_speed", "DX de AB9H-#:    14074.0  DL2XYZ       FT8  -12 dB  JO31  CQ  2300Z",
                 kEvening, "AB9H,AB,NA,14074,20m,DL2XYZ,DL,EU,CQ,-12,2026-12-19 23:00:00,,FT8"},
        FeedCase{"ft4_without_locator", "DX de AB9H-#:    14080.0  DL2XYZ  FT4  -3 dB  CQ  2300Z", kEvening,
                 "AB9H,AB,NA,14080,20m,DL2XYZ,DL,EU,CQ,-3,2026-12-19 23:00:00,,FT4"},
        FeedCase{"ncdxf_beacon", "DX de K9LC-#:    14100.0  4U1UN  CW  15 dB  22 WPM  NCDXF B  2259Z", kEvening,
                 "K9LC,K,NA,14100,20m,4U1UN,4U1UN,NA,NCDXF B,15,2026-12-19 22:59:00,22,CW"},
        FeedCase{"rtty_beacon_in_bps", "DX de DK8NE-#:  14084.5  DL0ABC  RTTY  20 dB  45 BPS  BEACON  2259Z", kEvening,
                 "DK8NE,DK,EU,14084.5,20m,DL0ABC,DL,EU,BEACON,20,2026-12-19 22:59:00,45,RTTY"},
        FeedCase{"unknown_country_left_empty", "DX de XX9ZZ-#:  7018.3  RW1M  CW  19 dB  18 WPM  CQ  2259Z", kEvening,
                 "XX9ZZ,,,7018.3,40m,RW1M,R,EU,CQ,19,2026-12-19 22:59:00,18,CW"},
        FeedCase{"late_line_after_midnight_is_yesterday", "DX de EA5WU-#: 7018.3 RW1M CW 19 dB 18 WPM CQ 2359Z",
                 kAfterMidnight, "EA5WU,EA,EU,7018.3,40m,RW1M,R,EU,CQ,19,2026-12-19 23:59:00,18,CW"},
        FeedCase{"early_line_before_midnight_is_tomorrow", "DX de EA5WU-#: 7018.3 RW1M CW 19 dB 18 WPM CQ 0000Z",
                 kBeforeMidnight, "EA5WU,EA,EU,7018.3,40m,RW1M,R,EU,CQ,19,2026-12-20 00:00:00,18,CW"},
        FeedCase{"greeting", "Hello N0CALL, this is RBN at telnet.reversebeacon.net", kEvening, nullptr},
        FeedCase{"empty", "", kEvening, nullptr}, FeedCase{"bare_head", "DX de ", kEvening, nullptr},
        FeedCase{"count_line", "Local users = 1203", kEvening, nullptr},
        FeedCase{"frequency_not_a_number", "DX de EA5WU-#: 70x8.3 RW1M CW 19 dB 18 WPM CQ 2259Z", kEvening, nullptr},
        FeedCase{"time_out_of_range", "DX de EA5WU-#: 7018.3 RW1M CW 19 dB 18 WPM CQ 2560Z", kEvening, nullptr},
        FeedCase{"no_time", "DX de EA5WU-#: 7018.3 RW1M CW 19 dB 18 WPM CQ", kEvening, nullptr},
        FeedCase{"no_type", "DX de EA5WU-#: 7018.3 RW1M CW 19 dB 18 WPM 2259Z", kEvening, nullptr},
        FeedCase{"comma_in_call", "DX de EA5WU-#: 7018.3 RW1M,X CW 19 dB 18 WPM CQ 2259Z", kEvening, nullptr},
        FeedCase{"cut_mid_line", "DX de EA5WU-#:     7018.3  RW1M         CW    19 d", kEvening, nullptr},
        FeedCase{"binary_junk", "\x01\x02\xff\xfe DX de", kEvening, nullptr},
        FeedCase{"over_long_call", kOverLong.c_str(), kEvening, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvonel
