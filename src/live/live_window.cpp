#include "live_window.h"

#include <algorithm>

namespace tarvonel {

void LiveWindow::Keep(const KeptSpot& spot) {
    if (!spot.time) return;  // no time, no place in a window of time
    const std::lock_guard lock(guard_);
    ++kept_;
    newest_ = std::max(newest_, *spot.time);
    const std::int64_t oldestKept = OldestKept();
    if (*spot.time >= oldestKept) {
        spots_.push_back(WindowSpot{*spot.time, spot.call, std::string(spot.band), std::string(spot.partner), spot.snr,
                                    spot.fix, std::string(spot.line)});
    }
    // Spots come nearly in time order: the old ones stand at the front.
    while (!spots_.empty() && spots_.front().time < oldestKept) spots_.pop_front();
    // A late spot can hold an old one behind it: sweep when the front is fresh but
    // the window is not (rare; the cost is one pass).
    if (!spots_.empty() && spots_.size() % 4096 == 0)
        std::erase_if(spots_, [&](const WindowSpot& s) { return s.time < oldestKept; });
}

std::vector<WindowSpot> LiveWindow::Spots() const {
    const std::lock_guard lock(guard_);
    const std::int64_t oldestKept = OldestKept();
    std::vector<WindowSpot> spots;
    spots.reserve(spots_.size());
    for (const WindowSpot& s : spots_)
        if (s.time >= oldestKept) spots.push_back(s);
    return spots;
}

std::size_t LiveWindow::Size() const {
    const std::lock_guard lock(guard_);
    const std::int64_t oldestKept = OldestKept();
    return static_cast<std::size_t>(
        std::count_if(spots_.begin(), spots_.end(), [&](const WindowSpot& s) { return s.time >= oldestKept; }));
}

std::uint64_t LiveWindow::KeptInAll() const {
    const std::lock_guard lock(guard_);
    return kept_;
}

}  // namespace tarvonel
