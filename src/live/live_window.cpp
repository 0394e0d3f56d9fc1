#include "live_window.h"

#include <algorithm>

namespace tarvonel {

std::optional<LiveWindow::Span> LiveWindow::SpanNow() const {
    const std::optional<std::int64_t> now = clock_.Now();
    if (!now) return std::nullopt;
    return Span{*now - span_ + 1, *now + FeedClock::kLeadSeconds};
}

void LiveWindow::Keep(const KeptSpot& spot) {
    if (!spot.time) return;  // no time, no place in a window of time
    const std::lock_guard lock(guard_);
    ++kept_;
    const std::optional<Span> span = SpanNow();
    if (!span) return;
    const std::int64_t time = *spot.time > span->last ? span->last - FeedClock::kLeadSeconds : *spot.time;  // at the clock's time
    if (span->Holds(time)) {
        spots_.push_back(WindowSpot{time, spot.call, std::string(spot.band), std::string(spot.partner), spot.snr,
                                    spot.fix, std::string(spot.line)});
    }
    // Spots come nearly in time order: those that left stand at the front.
    while (!spots_.empty() && !span->Holds(spots_.front().time)) spots_.pop_front();
    // A late spot can hold an old one behind it: sweep when the front is fresh but
    // the window is not (rare; the cost is one pass).
    if (!spots_.empty() && spots_.size() % 4096 == 0)
        std::erase_if(spots_, [&](const WindowSpot& s) { return !span->Holds(s.time); });
}

std::vector<WindowSpot> LiveWindow::Spots() const {
    const std::lock_guard lock(guard_);
    std::vector<WindowSpot> spots;
    const std::optional<Span> span = SpanNow();
    if (!span) return spots;
    spots.reserve(spots_.size());
    for (const WindowSpot& s : spots_)
        if (span->Holds(s.time)) spots.push_back(s);
    return spots;
}

std::size_t LiveWindow::Size() const {
    const std::lock_guard lock(guard_);
    const std::optional<Span> span = SpanNow();
    if (!span) return 0;
    return static_cast<std::size_t>(
        std::count_if(spots_.begin(), spots_.end(), [&](const WindowSpot& s) { return span->Holds(s.time); }));
}

std::uint64_t LiveWindow::KeptInAll() const {
    const std::lock_guard lock(guard_);
    return kept_;
}

}  // namespace tarvonel
