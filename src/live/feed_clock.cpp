/*
 * Turns the spots' times into one feed time. See renews or adds one skimmer's vote, works out the
 * result from all the votes and publishes it in now_. Now reads that atomic alone, so the vectors
 * stay with See's one thread.
 */
#include "feed_clock.h"

#include <algorithm>

namespace tarvonel {

void FeedClock::See(std::string_view skimmer, std::int64_t time) {
    auto vote = std::find_if(votes_.begin(), votes_.end(), [&](const Vote& v) { return v.skimmer == skimmer; });
    Vote seen{std::string(skimmer), time};
    if (vote != votes_.end()) {
        // The newer time is kept, yet the skimmer still moves to the back, away from eviction.
        if (time < vote->time && vote->time - time <= kTurnBackSeconds) seen.time = vote->time;  // a late spot
        votes_.erase(vote);
    } else if (votes_.size() == kVoters) {
        votes_.erase(votes_.begin());
    }
    votes_.push_back(std::move(seen));

    std::vector<std::int64_t>& times = times_;  // kept: one spot of the feed is no allocation
    times.clear();
    for (const Vote& v : votes_) times.push_back(v.time);
    const auto median = times.begin() + static_cast<std::ptrdiff_t>((times.size() - 1) / 2);
    std::nth_element(times.begin(), median, times.end());
    const std::int64_t latest = *median + kLeadSeconds;
    std::int64_t now = *median;
    // With votes 100, 160, 200 and 9000 the lower median is 160 and the limit 280, so the feed's
    // time is 200.
    for (const std::int64_t t : times)
        if (t <= latest) now = std::max(now, t);
    now_.store(now, std::memory_order_relaxed);
}

std::optional<std::int64_t> FeedClock::Now() const {
    const std::int64_t now = now_.load(std::memory_order_relaxed);
    if (now == kNone) return std::nullopt;
    return now;
}

}  // namespace tarvonel
