#pragma once

#include <optional>
#include <string>
#include <vector>

#include "live/feed_source.h"
#include "live/live_window.h"
#include "spotconv/spot_query.h"

namespace tarvonel {

// One band of the window: its spots, partners and median SNR.
struct LiveBand {
    std::string band;
    std::size_t spots = 0;
    std::size_t partners = 0;
    std::optional<double> medianDb;
};

// The bands of the window's spots, in frequency order.
std::vector<LiveBand> LiveBands(const std::vector<WindowSpot>& spots);

// "connected", "reconnecting in 12 s", "connecting", "stopped" or the error.
std::string FeedStateText(const FeedStatus& status);

// What a live screen shows of the window.
struct LiveView {
    SpotQuery query;
    std::string grid;
    int minutes = kDefaultWindowMinutes;
    FeedStatus status;
    double spotsPerMinute = 0;  // of the whole feed
};

// The live screen's text: the status, per band the spots, partners and median SNR,
// the last 10 spots with time, partner, band, SNR, bearing and distance, and for two
// calls the comparison's verdict. LF line ends.
std::string LiveScreenText(const LiveView& view, const std::vector<WindowSpot>& spots);

}  // namespace tarvonel
