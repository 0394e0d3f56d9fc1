/*
 * Checks how FeedClock derives one current time from spots reported by many skimmers whose own
 * clocks may be wrong. Each row feeds its spots to a new clock in the order listed and compares
 * the time it then shows. The order matters, since a skimmer's later spot can change what its
 * earlier one said.
 */
#include "live/feed_clock.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvonel::clock_test {
namespace {

constexpr std::int64_t kOnePm = 1500296400;  // 2017-07-17 13:00:00 UTC
constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kDay = 86400;

struct Seen {
    std::string skimmer;
    std::int64_t time;
};

struct ClockCase {
    const char* name;
    std::vector<Seen> spots;
    std::int64_t now;  // the clock after the spots
};

class FeedClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FeedClockTest, KeepsTheFeedsTime) {
    FeedClock clock;
    for (const Seen& s : GetParam().spots) clock.See(s.skimmer, s.time);
    // Stops the test when there is no time yet, because the next line dereferences the optional.
    ASSERT_TRUE(clock.Now());
    EXPECT_EQ(*clock.Now(), GetParam().now);
}

// In one_skimmer_hours_ahead the skimmers stand at 13:00, 13:00, 13:01 and 16:00: the lone 16:00
// is left out and the newest of the rest, 13:01, is the time. With two skimmers three hours apart,
// the earlier one is expected. A skimmer's spot 13 minutes older than its last changes nothing,
// but a step back of a day counts as a turn: two of three turned skimmers move the clock, one of
// three does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedClockTest,
    ::testing::Values(
        ClockCase{"one_spot", {{"W3OA", kOnePm}}, kOnePm},
        // A feed of one skimmer is that skimmer's time, however far it moves on.
        ClockCase{"one_skimmer_moves_on", {{"W3OA", kOnePm}, {"W3OA", kOnePm + 60 * kMinute}}, kOnePm + 60 * kMinute},
        ClockCase{"a_late_spot_holds_no_clock_back", {{"W3OA", kOnePm + 15 * kMinute}, {"W3OA", kOnePm + 2 * kMinute}}, kOnePm + 15 * kMinute},
        // The newest of the feed is its time, not the median: no lag.
        ClockCase{"the_feed_moving_on",
                  {{"W3OA", kOnePm}, {"K1TTT", kOnePm + kMinute}, {"N4ZR", kOnePm + 2 * kMinute}}, kOnePm + 2 * kMinute},
        ClockCase{"one_skimmer_hours_ahead",
                  {{"W3OA", kOnePm}, {"K1TTT", kOnePm}, {"N4ZR", kOnePm + kMinute}, {"JA1XYZ", kOnePm + 3 * 60 * kMinute}}, kOnePm + kMinute},
        ClockCase{"the_first_spot_hours_ahead", {{"JA1XYZ", kOnePm + 3 * 60 * kMinute}, {"W3OA", kOnePm}}, kOnePm},
        ClockCase{"one_skimmer_hours_behind",
                  {{"W3OA", kOnePm}, {"K1TTT", kOnePm + kMinute}, {"N4ZR", kOnePm + kMinute}, {"JA1XYZ", kOnePm - 3 * 60 * kMinute}},
                  kOnePm + kMinute},
        ClockCase{"a_burst_of_one_skimmer_is_one_vote",
                  {{"W3OA", kOnePm}, {"K1TTT", kOnePm}, {"N4ZR", kOnePm},
                   {"JA1XYZ", kOnePm + 5 * 60 * kMinute}, {"JA1XYZ", kOnePm + 5 * 60 * kMinute}, {"JA1XYZ", kOnePm + 5 * 60 * kMinute},
                   {"JA1XYZ", kOnePm + 5 * 60 * kMinute}, {"JA1XYZ", kOnePm + 5 * 60 * kMinute}},
                  kOnePm},
        // A replayed day turns back a day: followed once most skimmers have turned.
        ClockCase{"the_feed_turning_back_a_day",
                  {{"W3OA", kOnePm}, {"K1TTT", kOnePm}, {"N4ZR", kOnePm},
                   {"W3OA", kOnePm - kDay + kMinute}, {"K1TTT", kOnePm - kDay + kMinute}},
                  kOnePm - kDay + kMinute},
        ClockCase{"one_skimmer_turning_back_a_day",
                  {{"W3OA", kOnePm}, {"K1TTT", kOnePm}, {"N4ZR", kOnePm}, {"W3OA", kOnePm - kDay + kMinute}}, kOnePm}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// Before any spot Now() is empty, so callers must test it before reading a time.
TEST(FeedClock, HasNoTimeBeforeTheFirstSpot) {
    const FeedClock clock;
    EXPECT_FALSE(clock.Now());
}

}  // namespace
}  // namespace tarvonel::clock_test
