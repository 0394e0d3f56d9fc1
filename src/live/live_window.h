#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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

// The kept spots of the last `minutes` minutes of the feed, by the feed's own clock:
// a spot is dropped once the newest spot is `minutes` or more later. Memory is
// bounded by the window, never by the run. The analyses re-tally the window's spots
// at each refresh (WindowSpots, then KeepWindowSpots into any tally): exact, and a
// window is small. Keep runs on the reading thread, the rest on any other.
class LiveWindow : public SpotSink {
public:
    explicit LiveWindow(int minutes = kDefaultWindowMinutes) : span_(std::int64_t{minutes} * 60) {}

    void Keep(const KeptSpot& spot) override;

    // The spots in the window, oldest first.
    std::vector<WindowSpot> Spots() const;
    std::size_t Size() const;
    // Kept spots so far, dropped ones too.
    std::uint64_t KeptInAll() const;

private:
    const std::int64_t span_;
    mutable std::mutex guard_;
    std::deque<WindowSpot> spots_;  // in arrival order, so the oldest by time may stand later
    std::int64_t newest_ = INT64_MIN;  // INT64_MIN: no spot yet
    std::uint64_t kept_ = 0;

    // The first second the window holds; before the first spot, every second.
    std::int64_t OldestKept() const { return newest_ == INT64_MIN ? INT64_MIN : newest_ - span_ + 1; }
};

// Hands the window's spots to `tally` (SpotTally, CompareTally: anything with
// Keep(const KeptSpot&)) as the road would have.
template <class Tally>
void KeepWindowSpots(const std::vector<WindowSpot>& spots, Tally& tally) {
    for (const WindowSpot& s : spots)
        tally.Keep(KeptSpot{s.line, s.call, s.band, s.partner, s.snr, s.time, s.fix, 0});
}

}  // namespace tarvonel
