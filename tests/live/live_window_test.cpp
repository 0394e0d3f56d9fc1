#include "live/live_window.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/spot_tally.h"

namespace tarvonel {
namespace {

constexpr std::int64_t kOnePm = 1500296400;  // 2017-07-17 13:00:00 UTC

void KeepAt(LiveWindow& window, std::int64_t time, const std::string& partner) {
    const PartnerFix fix;
    window.Keep(KeptSpot{"line", 0, "20m", partner, 10.0, time, fix, 0});
}

std::vector<std::string> Partners(const LiveWindow& window) {
    std::vector<std::string> partners;
    for (const WindowSpot& s : window.Spots()) partners.push_back(s.partner);
    return partners;
}

// Before the first spot there is no newest time to count back from (the window is
// asked for its spots at every refresh, connected or not).
TEST(LiveWindow, AWindowBeforeItsFirstSpotHoldsNothing) {
    const LiveWindow window(15);
    EXPECT_EQ(window.Size(), 0u);
    EXPECT_TRUE(window.Spots().empty());
}

TEST(LiveWindow, DropsSpotsOlderThanItsMinutes) {
    LiveWindow window(15);
    KeepAt(window, kOnePm, "A");             // 13:00
    KeepAt(window, kOnePm + 5 * 60, "B");    // 13:05
    KeepAt(window, kOnePm + 14 * 60, "C");   // 13:14
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"A", "B", "C"}));
    KeepAt(window, kOnePm + 15 * 60, "D");   // 13:15: 13:00 is 15 minutes old
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"B", "C", "D"}));
    KeepAt(window, kOnePm + 2 * 60, "late");  // a late line still inside the window
    KeepAt(window, kOnePm - 60, "stale");     // and one already outside it
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"B", "C", "D", "late"}));
    KeepAt(window, kOnePm + 60 * 60, "E");  // 14:00
    EXPECT_EQ(Partners(window), (std::vector<std::string>{"E"}));
    EXPECT_EQ(window.KeptInAll(), 7u);
}

TEST(LiveWindow, HoldsNoMoreThanTheWindowOverADay) {
    LiveWindow window(15);
    // A spot every 10 s for a day: a window of 15 minutes holds 90 of them.
    for (std::int64_t t = 0; t < 86400; t += 10) KeepAt(window, kOnePm + t, "P");
    EXPECT_EQ(window.Size(), 90u);
}

TEST(LiveWindow, ItsSpotsTallyAsTheRoadWould) {
    LiveWindow window(15);
    KeepAt(window, kOnePm, "A");
    KeepAt(window, kOnePm + 60, "B");
    KeepAt(window, kOnePm + 20 * 60, "C");
    SpotTally tally;
    KeepWindowSpots(window.Spots(), tally);
    EXPECT_EQ(tally.Spots(), 1u);
    ASSERT_EQ(tally.Partners().size(), 1u);
    EXPECT_EQ(tally.Partners()[0].call, "C");
}

}  // namespace
}  // namespace tarvonel
