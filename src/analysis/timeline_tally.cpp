/*
 * Files timed spots into cells keyed by band, UTC day and step of that day. Keep adds one spot,
 * and Merge folds in another tally. Both go through NoteTime, which holds the time span and the
 * set of days together. Each tally numbers its bands and calls itself, so ids from another one
 * must be translated before use.
 */
#include "timeline_tally.h"

#include "analysis/tally_reading.h"
#include "common/app_error.h"
#include "common/utc_time.h"

namespace tarvonel {

void CheckStepMinutes(int stepMinutes) {
    if (stepMinutes < 1 || stepMinutes > kMinutesPerDay) {
        throw AppError("The step must be 1 to 1440 minutes (got " + std::to_string(stepMinutes) + ")");
    }
}

// Rounds up so that a short last step counts: 7-minute steps give 1446 / 7 = 206, the last one
// from 23:55 to midnight.
int StepsPerDay(int stepMinutes) { return (kMinutesPerDay + stepMinutes - 1) / stepMinutes; }

TimelineTally::TimelineTally(int stepMinutes, std::size_t input) : stepMinutes_(stepMinutes), input_(input) {
    CheckStepMinutes(stepMinutes);
}

void TimelineTally::NoteTime(std::int64_t time) {
    if (!firstTime_ || time < *firstTime_) firstTime_ = time;
    if (!lastTime_ || time > *lastTime_) lastTime_ = time;
    days_.Add(DayOf(time));
}

void TimelineTally::Keep(const KeptSpot& spot) {
    // The number is taken before the time is checked, so a spot without a time uses one up too.
    const SpotPlace place{input_, kept_++};
    if (!spot.time) return;
    const std::int64_t day = DayOf(*spot.time);
    // At 13:47 the minute is 827, and with 30-minute steps 827 / 30 = 27, the step that starts at
    // 13:30.
    const auto minute = static_cast<int>((*spot.time - day * kSecondsPerDay) / 60);
    Cell& cell = cells_[Key{bands_.Enter(spot.band, place), day, minute / stepMinutes_}];
    ++cell.spots;
    if (spot.snr) cell.snr.Add(*spot.snr);
    cell.partners.Add(calls_.Enter(spot.partner));
    ++spots_;
    NoteTime(*spot.time);
}

void TimelineTally::Merge(TimelineTally&& other) {
    const std::vector<BandBook::Id> band = bands_.Merge(other.bands_);
    const std::vector<CallBook::Id> call = calls_.Merge(other.calls_);
    for (const auto& [key, theirs] : other.cells_) {
        Cell& mine = cells_[Key{band[key.band], key.day, key.step}];
        mine.spots += theirs.spots;
        mine.snr.Merge(theirs.snr);
        mine.partners.Unite(theirs.partners.Renumbered(call));
    }
    spots_ += other.spots_;
    // The two ends settle the span; the days between them come only with Unite below.
    if (other.firstTime_) NoteTime(*other.firstTime_);
    if (other.lastTime_) NoteTime(*other.lastTime_);
    days_.Unite(other.days_);
}

TimelineTally ReadTimelineTally(const std::vector<SpotInput>& inputs, const RoadSetup& setup, int stepMinutes) {
    TimelineTally total(stepMinutes);
    ReadIntoTally<TimelineTally>(inputs, setup, total,
                                 [&](std::size_t index) { return TimelineTally(stepMinutes, index); });
    return total;
}

}  // namespace tarvonel
