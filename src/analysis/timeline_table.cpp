/*
 * Groups a timeline tally's cells by band and step start and writes them as CSV with a line for
 * every step. BuildTimelineTable checks the size first and stores only the steps that have cells;
 * the gaps are filled in on writing, from the full list StepStarts makes of the table's days.
 * Times are seconds since 1970 UTC, with steps counted from midnight.
 */
#include "timeline_table.h"

#include <map>

#include "common/app_error.h"
#include "common/number_text.h"
#include "common/text_rules.h"
#include "common/utc_time.h"

namespace tarvonel {

namespace {

// The partners are kept as a set, not a number, since the same call may come from several bands
// that fold into one group.
struct StepGroup {
    std::uint64_t spots = 0;
    SnrCounts snr;
    SortedIds<CallBook::Id> partners;
};

std::string DbText(const std::optional<double>& db) { return db ? FormatNumber(*db) : std::string(); }

}  // namespace

void CheckTimelineSteps(const TimelineTally& tally) {
    if (!tally.FirstTime() || !tally.LastTime()) return;
    // Both end days count: spots on days 100 and 102 make 3 days, which at 24 steps a day is 72
    // steps. Whole days are counted even when the spots cover only a few hours.
    const std::int64_t days = DayOf(*tally.LastTime()) - DayOf(*tally.FirstTime()) + 1;
    const std::int64_t steps = days * StepsPerDay(tally.StepMinutes());
    if (steps <= kMostTimelineSteps) return;
    throw AppError("The timeline would have " + GroupedCount(static_cast<std::size_t>(steps)) + " steps of " +
                   std::to_string(tally.StepMinutes()) + (tally.StepMinutes() == 1 ? " minute" : " minutes") +
                   " over " + GroupedCount(static_cast<std::size_t>(days)) + " days: at most " +
                   GroupedCount(static_cast<std::size_t>(kMostTimelineSteps)) + "; give a longer --step");
}

TimelineTable BuildTimelineTable(const TimelineTally& tally, bool byBand) {
    CheckTimelineSteps(tally);
    TimelineTable table;
    table.stepMinutes = tally.StepMinutes();
    // Without a dated spot the days stay unset, and StepStarts then gives an empty list.
    if (tally.FirstTime()) table.firstDay = DayOf(*tally.FirstTime());
    if (tally.LastTime()) table.lastDay = DayOf(*tally.LastTime());

    const BandBook& bands = tally.Bands();
    // All places stay 0 without byBand, which points each band at the single name "all".
    std::vector<std::size_t> place(bands.Count(), 0);
    std::vector<std::string> names{"all"};
    if (byBand) {
        names.clear();
        for (BandBook::Id id : bands.InOrder()) {
            place[id] = names.size();
            names.push_back(bands.Name(id));
        }
    }
    const std::int64_t stepSeconds = std::int64_t{tally.StepMinutes()} * 60;
    std::map<std::pair<std::size_t, std::int64_t>, StepGroup> groups;  // (band place, step start)
    for (const auto& [key, cell] : tally.Cells()) {
        // The step's start in seconds: day 2, step 3 of 15 minutes gives 172800 + 2700 = 175500.
        StepGroup& group = groups[{place[key.band], key.day * kSecondsPerDay + key.step * stepSeconds}];
        group.spots += cell.spots;
        group.snr.Merge(cell.snr);
        // United rather than added up: a partner met on two bands in the same step counts once
        // under "all".
        group.partners.Unite(cell.partners);
    }
    for (const auto& [key, group] : groups) {
        // The map sorts by band place first, so a band's steps come in one run and in time order;
        // a change of name starts the next band.
        if (table.bands.empty() || table.bands.back().band != names[key.first]) {
            table.bands.push_back(TimelineBand{names[key.first], {}});
        }
        table.bands.back().steps.push_back(
            TimelineStep{key.second, group.spots, group.partners.Size(), group.snr.Median(), group.snr.Max()});
    }
    return table;
}

// Lists the starts of all steps from midnight of the first day to the end of the last, with or
// without spots.
std::vector<std::int64_t> StepStarts(const TimelineTable& table) {
    std::vector<std::int64_t> starts;
    if (!table.firstDay || !table.lastDay) return starts;
    const int perDay = StepsPerDay(table.stepMinutes);
    starts.reserve(static_cast<std::size_t>((*table.lastDay - *table.firstDay + 1) * perDay));
    for (std::int64_t day = *table.firstDay; day <= *table.lastDay; ++day) {
        for (int step = 0; step < perDay; ++step) {
            starts.push_back(day * kSecondsPerDay + std::int64_t{step} * table.stepMinutes * 60);
        }
    }
    return starts;
}

void WriteTimelineCsv(std::ostream& out, const TimelineTable& table) {
    out << "band,start,spots,partners,median_db,max_db\n";
    const std::vector<std::int64_t> starts = StepStarts(table);
    for (const TimelineBand& band : table.bands) {
        // Walks the band's steps alongside `starts` in one pass. This needs both in ascending
        // order and each step's start among `starts`: a step that matched none would hold the
        // iterator there, and the rest of the band would be written as zeros.
        auto step = band.steps.begin();
        for (const std::int64_t start : starts) {
            out << band.band << ',' << MinuteText(start) << ',';
            if (step != band.steps.end() && step->start == start) {
                out << std::to_string(step->spots) << ',' << std::to_string(step->partners) << ','
                    << DbText(step->medianDb) << ',' << DbText(step->maxDb) << '\n';
                ++step;
            } else {
                // A step without spots has zero counts, and empty fields for the median and
                // maximum, which do not exist there.
                out << "0,0,,\n";
            }
        }
    }
}

}  // namespace tarvonel
