/*
 * Turns the spots of a live window and the state of the feed into plain text for a screen.
 * LiveScreenText builds it from top to bottom: heading, feed state, band table, latest spots and,
 * for two calls, a verdict. The band table comes from LiveBands and the state from FeedStateText,
 * while the verdict comes from a tally filled with the same spots. Nothing is kept between calls,
 * so each refresh works from its arguments alone.
 */
#include "live_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "analysis/band_order.h"
#include "analysis/compare_table.h"
#include "analysis/compare_tally.h"
#include "analysis/snr_counts.h"
#include "geodesy/great_circle.h"
#include "geodesy/locator.h"

namespace tarvonel {

namespace {

constexpr std::size_t kLatestSpots = 10;

// The result is cut at 255 characters, so one call makes a row or a cell; strings must be passed
// as c_str().
std::string Printed(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string DbText(const std::optional<double>& db) {
    if (!db) return "-";
    return Printed("%.1f", *db);
}

}  // namespace

std::vector<LiveBand> LiveBands(const std::vector<WindowSpot>& spots) {
    struct Sums {
        std::size_t spots = 0;
        // A set, so three spots of two partners count as 3 spots and 2 partners; a spot without
        // SNR still counts in both.
        std::set<std::string> partners;
        SnrCounts snr;
    };
    std::map<std::string, Sums> byBand;
    for (const WindowSpot& s : spots) {
        Sums& sums = byBand[s.band];
        ++sums.spots;
        sums.partners.insert(s.partner);
        if (s.snr) sums.snr.Add(*s.snr);
    }
    std::vector<LiveBand> bands;
    for (auto& [band, sums] : byBand) bands.push_back({band, sums.spots, sums.partners.size(), sums.snr.Median()});
    // The map holds the bands in text order, where "160m" would come before "20m".
    std::sort(bands.begin(), bands.end(), [](const LiveBand& a, const LiveBand& b) { return BandBefore(a.band, b.band); });
    return bands;
}

std::string FeedStateText(const FeedStatus& status) {
    switch (status.state) {
        case FeedStatus::State::Connecting: return "connecting";
        case FeedStatus::State::Connected: return "connected";
        case FeedStatus::State::Reconnecting: return "reconnecting in " + std::to_string(status.reconnectInSeconds) + " s";
        case FeedStatus::State::Failed: return status.error;
        case FeedStatus::State::Stopped: return "stopped";
    }
    return {};
}

std::string LiveScreenText(const LiveView& view, const std::vector<WindowSpot>& spots) {
    std::string text;
    std::string calls;
    for (const std::string& call : view.query.calls) calls += (calls.empty() ? "" : " and ") + call;
    text += Printed("%s %s from %s, the last %d minutes\n", calls.c_str(),
                    view.query.side == Side::Heard ? "heard" : "hearing", view.grid.c_str(), view.minutes);
    text += Printed("Feed: %s, %.0f spots a minute, last line %s\n\n", FeedStateText(view.status).c_str(),
                    view.spotsPerMinute, view.status.lastSpotTime.empty() ? "-" : view.status.lastSpotTime.c_str());
    text += "band    spots partners median dB\n";
    for (const LiveBand& band : LiveBands(spots))
        text += Printed("%-7s %5zu %8zu %9s\n", band.band.c_str(), band.spots, band.partners, DbText(band.medianDb).c_str());
    text += "\ntime  partner      band    dB bearing     km\n";
    const LatLon home = LocatorToLatLon(view.grid);
    const std::size_t first = spots.size() > kLatestSpots ? spots.size() - kLatestSpots : 0;
    // The test comes before the decrement, so 25 spots give indexes 24 down to 15, the last in the
    // vector first, and first = 0 ends without wrapping.
    for (std::size_t i = spots.size(); i-- > first;) {
        const WindowSpot& s = spots[i];
        // 45296 s gives 12:34; the date is left out.
        const std::string time = s.line.empty() ? "" : Printed("%02lld:%02lld", static_cast<long long>((s.time / 3600) % 24), static_cast<long long>((s.time / 60) % 60));
        const std::string km = s.fix.position ? Printed("%.0f", GreatCircleKm(home, *s.fix.position)) : "-";
        // s.call must index this same query's calls; the call is shown only when several share the
        // list.
        const std::string who = view.query.calls.size() > 1 ? view.query.calls[s.call] + ": " + s.partner : s.partner;
        text += Printed("%s %-12s %-5s %4s %7s %6s\n", time.c_str(), who.c_str(), s.band.c_str(),
                        s.snr ? Printed("%.0f", *s.snr).c_str() : "-", s.fix.bearing.empty() ? "-" : s.fix.bearing.c_str(),
                        km.c_str());
    }
    if (view.query.calls.size() == 2) {
        CompareTally tally(0, kDefaultSlotMinutes);
        KeepWindowSpots(spots, tally);
        const ComparePairs pairs = tally.Pairs();
        const std::vector<CompareRow> rows = BuildCompareRows(pairs);
        // With no rows front() must not be called, so a fixed text takes the verdict's place.
        text += "\n" + (rows.empty() ? std::string("# no pair yet") : CompareVerdict(pairs, rows.front())) + "\n";
    }
    return text;
}

}  // namespace tarvonel
