#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "live/feed_clock.h"
#include "spotconv/spot_sink.h"

namespace tarvonel {

inline constexpr int kDefaultWindowMinutes = 15;

// One kept spot of the live window, as plain values that outlive the line.
struct WindowSpot {
    std::int64_t time = 0;  // seconds since 1970 UTC
    int call = 0;           // index of the query's call
    std::string band;
    std::string partner;
    std::optional<double> snr;
    PartnerFix fix;
    std::string line;  // the kept line as read
};

// The kept spots of the last `minutes` minutes of the feed, by the feed's own clock
// (FeedClock, which the feed's reader moves on before the spots of each line come
// here): a spot is dropped once the clock is `minutes` or more past it. A spot
// stamped more than FeedClock::kLeadSeconds ahead of the clock (its skimmer's clock
// runs ahead) is taken at the clock's time, so that it leaves with the spots it came
// with; a spot ahead of the clock by more than that once the clock has turned back
// (a replayed day) has left. Memory is bounded by the window, never by the run. The
// analyses re-tally the window's spots at each refresh (Spots, then KeepWindowSpots
// into any tally): exact, and a window is small. Keep runs on the reading thread,
// the rest on any other.
class LiveWindow : public SpotSink {
public:
    // `clock` must outlive the window.
    explicit LiveWindow(const FeedClock& clock, int minutes = kDefaultWindowMinutes)
        : clock_(clock), span_(std::int64_t{minutes} * 60) {}

    void Keep(const KeptSpot& spot) override;

    // The spots in the window, oldest first.
    std::vector<WindowSpot> Spots() const;
    std::size_t Size() const;
    // Kept spots so far, dropped ones too.
    std::uint64_t KeptInAll() const;

private:
    // The seconds the window holds at the clock's `now`, first to last.
    struct Span {
        std::int64_t first, last;
        bool Holds(std::int64_t time) const { return time >= first && time <= last; }
    };
    // None before the feed's first spot: the window holds nothing.
    std::optional<Span> SpanNow() const;

    const FeedClock& clock_;
    const std::int64_t span_;
    mutable std::mutex guard_;
    std::deque<WindowSpot> spots_;  // in arrival order, so the oldest by time may stand later
    std::uint64_t kept_ = 0;
};

// Hands the window's spots to `tally` (SpotTally, CompareTally: anything with
// Keep(const KeptSpot&)) as the road would have.
template <class Tally>
void KeepWindowSpots(const std::vector<WindowSpot>& spots, Tally& tally) {
    for (const WindowSpot& s : spots)
        tally.Keep(KeptSpot{s.line, s.call, s.band, s.partner, s.snr, s.time, s.fix, 0});
}

}  // namespace tarvonel
