#include "live/live_window.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/spot_tally.h"

namespace tarvonel {
namespace {

constexpr std::int64_t kOnePm = 1500296400;  // 2017-07-17 13:00:00 UTC

void KeepOnly(LiveWindow& window, std::int64_t time, const std::string& partner) {
    const PartnerFix fix;
    window.Keep(KeptSpot{"line", 0, "20m", partner, 10.0, time, fix, 0});
}

// A kept spot as the feed gives it: its line moves the feed's clock on first. The
// feed of these tests has one skimmer, so its clock is that skimmer's newest time.
void KeepAt(FeedClock& clock, LiveWindow& window, std::int64_t time, const std::string& partner) {
    clock.See("W3OA", time);
    KeepOnly(window, time, partner);
}

std::vector<std::string> Partners(const LiveWindow& window) {
    std::vector<std::string> partners;
    for (const WindowSpot& s : window.Spots()) partners.push_back(s.partner);
    return partners;
}

// Before the first spot there is no newest time to count back from (the window is
// asked for its spots at every refresh, connected or not).
TEST(LiveWindow, AWindowBeforeItsFirstSpotHoldsNothing) {
    const FeedClock clock;
    const LiveWindow window(clock, 15);
    EXPECT_EQ(window.Size(), 0u);
    EXPECT_TRUE(window.Spots().empty());
}

TEST(LiveWindow, DropsSpotsOlderThanItsMinutes) {
    FeedClock clock;
    LiveWindow window(clock, 15);
    KeepAt(clock, window, kOnePm, "A");             // 13:00
    KeepAt(clock, window, kOnePm + 5 * 60, "B");    // 13:05
    KeepAt(clock, window, kOnePm + 14 * 60, "C");   // 13:14
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"A", "B", "C"}));
    KeepAt(clock, window, kOnePm + 15 * 60, "D");   // 13:15: 13:00 is 15 minutes old
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"B", "C", "D"}));
    KeepAt(clock, window, kOnePm + 2 * 60, "late");  // a late line still inside the window
    KeepAt(clock, window, kOnePm - 60, "stale");     // and one already outside it
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"B", "C", "D", "late"}));
    KeepAt(clock, window, kOnePm + 60 * 60, "E");  // 14:00
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"E"}));
    EXPECT_EQ(window.KeptInAll(), 7u);
}

TEST(LiveWindow, HoldsNoMoreThanTheWindowOverADay) {
    FeedClock clock;
    LiveWindow window(clock, 15);
    // A spot every 10 s for a day: a window of 15 minutes holds 90 of them.
    for (std::int64_t t = 0; t < 86400; t += 10) KeepAt(clock, window, kOnePm + t, "P");
    EXPECT_EQ(window.Size(), 90u);
}

TEST(LiveWindow, ItsSpotsTallyAsTheRoadWould) {
    FeedClock clock;
    LiveWindow window(clock, 15);
    KeepAt(clock, window, kOnePm, "A");
    KeepAt(clock, window, kOnePm + 60, "B");
    KeepAt(clock, window, kOnePm + 20 * 60, "C");
    SpotTally tally;
    KeepWindowSpots(window.Spots(), tally);
    EXPECT_EQ(tally.Spots(), 1u);
    ASSERT_EQ(tally.Partners().size(), 1u);
    EXPECT_EQ(tally.Partners()[0].call, "C");
}


std::vector<std::int64_t> Times(const LiveWindow& window) {
    std::vector<std::int64_t> times;
    for (const WindowSpot& s : window.Spots()) times.push_back(s.time);
    return times;
}

// One skimmer whose clock runs hours ahead: its spot stays in the window, at the
// feed's time, and leaves with the spots it came with; none is dropped for it.
TEST(LiveWindow, ASpotFromAheadIsTakenAtTheFeedsTime) {
    FeedClock clock;
    LiveWindow window(clock, 15);
    const std::vector<std::string> skimmers = {"W3OA", "K1TTT", "N4ZR"};
    for (std::int64_t minute = 0; minute < 3; ++minute) {
        clock.See(skimmers[minute], kOnePm + minute * 60);
        KeepOnly(window, kOnePm + minute * 60, skimmers[minute]);
    }
    clock.See("JA1XYZ", kOnePm + 3 * 3600);
    KeepOnly(window, kOnePm + 3 * 3600, "JA1XYZ");
    clock.See("W3OA", kOnePm + 3 * 60);
    KeepOnly(window, kOnePm + 3 * 60, "W3OA");
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"W3OA", "K1TTT", "N4ZR", "JA1XYZ", "W3OA"}));
    EXPECT_EQ(Times(window), (std::vector<std::int64_t>{kOnePm, kOnePm + 60, kOnePm + 120, kOnePm + 120, kOnePm + 180}));
    // The feed at 13:17: the spots up to 13:02 have left, the one from ahead with them.
    for (const std::string& skimmer : skimmers) clock.See(skimmer, kOnePm + 17 * 60);
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"W3OA"}));
}

// A replayed day turns back a day where its dating turns over: the spots from
// before the turn, a day ahead of the feed now, leave; those after it stay.
TEST(LiveWindow, FollowsTheFeedBackADay) {
    FeedClock clock;
    LiveWindow window(clock, 15);
    const std::vector<std::string> skimmers = {"W3OA", "K1TTT", "N4ZR"};
    for (const std::string& skimmer : skimmers) {
        clock.See(skimmer, kOnePm);
        KeepOnly(window, kOnePm, "before");
    }
    for (const std::string& skimmer : skimmers) {
        clock.See(skimmer, kOnePm - 86400 + 60);
        KeepOnly(window, kOnePm - 86400 + 60, "after");
    }
    // The first skimmer to turn was outvoted, and its spot a day old by the clock then.
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"after", "after"}));
}

}  // namespace
}  // namespace tarvonel
