#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvonel {

// The feed's own time, by which the live window slides: the wall clock cannot be
// it (a replayed day runs through its hours in minutes), and neither can the newest
// spot alone (one skimmer whose clock is hours ahead would empty the window).
// Each skimmer has one vote, its newest spot time; a spot more than an hour older
// than that turns its vote back (a replayed day, dated by the day nearest to the
// wall clock, turns back a day once in its course). The last kVoters skimmers heard
// vote, and the feed's time is the newest vote no more than kLeadSeconds after the
// lower median of the votes: one skimmer far off either way is outvoted, a feed
// moving on is followed at once, and a feed of one skimmer is that skimmer's time.
class FeedClock {
public:
    static constexpr std::size_t kVoters = 31;
    static constexpr std::int64_t kLeadSeconds = 2 * 60;
    static constexpr std::int64_t kTurnBackSeconds = 60 * 60;

    // One spot of the feed: its skimmer and its time (seconds since 1970 UTC). From
    // one thread, the feed's reader.
    void See(std::string_view skimmer, std::int64_t time);
    // The feed's time; none before its first spot. From any thread.
    std::optional<std::int64_t> Now() const;

private:
    struct Vote {
        std::string skimmer;
        std::int64_t time;
    };
    static constexpr std::int64_t kNone = INT64_MIN;
    std::vector<Vote> votes_;  // the skimmers heard last, the latest last
    std::vector<std::int64_t> times_;  // the votes' times, ordered to find their median
    std::atomic<std::int64_t> now_{kNone};
};

}  // namespace tarvonel
