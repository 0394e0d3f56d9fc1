#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/timeline_tally.h"

namespace tarvonel {

// One step of time with a spot: when it starts and what was heard in it.
struct TimelineStep {
    std::int64_t start = 0;  // seconds since 1970 UTC
    std::uint64_t spots = 0;
    std::uint64_t partners = 0;  // distinct partner calls
    std::optional<double> medianDb;
    std::optional<double> maxDb;
};

struct TimelineBand {
    std::string band;                // or "all"
    std::vector<TimelineStep> steps;  // the steps with a spot, in time order
};

// The timeline over whole UTC days, from the first date with a spot to the last.
struct TimelineTable {
    int stepMinutes = kDefaultStepMinutes;
    std::optional<std::int64_t> firstDay;  // days since 1970; none without a dated spot
    std::optional<std::int64_t> lastDay;
    std::vector<TimelineBand> bands;  // frequency order; "all" alone when not by band
};

// The most steps of one timeline: a leap year of one-minute steps, which a picture
// and a spreadsheet still hold.
inline constexpr std::int64_t kMostTimelineSteps = 366 * 1440;

// Raises "The timeline would have N steps of S minutes over D days: at most
// 527,040; give a longer --step" when the span of the tally's dates needs more.
void CheckTimelineSteps(const TimelineTally& tally);

// Raises as CheckTimelineSteps.
TimelineTable BuildTimelineTable(const TimelineTally& tally, bool byBand);

// The start of every step of the span, in order (StepsPerDay from each midnight).
std::vector<std::int64_t> StepStarts(const TimelineTable& table);

// "band,start,spots,partners,median_db,max_db" and, per band, one line per step of
// the span ("YYYY-MM-DD HH:MM"); a step without a spot has 0, 0 and empty dB fields.
void WriteTimelineCsv(std::ostream& out, const TimelineTable& table);

}  // namespace tarvonel
