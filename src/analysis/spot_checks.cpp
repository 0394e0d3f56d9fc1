/*
 * Judges the lines of one input by time, SNR and band, counts the refused ones by reason, and
 * words those counts as a warning. The band check has memory: the header looks through spellings_
 * first and calls NewSpelling only for a spelling not found there.
 */
#include "spot_checks.h"

#include <algorithm>
#include <chrono>

#include "common/text_rules.h"
#include "common/utc_time.h"

namespace tarvonel {

bool SnrAllowed(double db) { return db >= kLowestSnr && db <= kHighestSnr; }  // false for NaN

// end_ is exclusive, hence the 2: with `now` on day 20000 it is the start of day 20002, so all of
// day 20001 still passes.
SpotChecks::SpotChecks(std::int64_t now)
    : first_(kFirstRbnDay * kSecondsPerDay), end_((DayOf(now) + 2) * kSecondsPerDay) {}

bool SpotChecks::NewSpelling(const ShortKey& key, std::string_view band) {
    const bool known = std::any_of(bands_.begin(), bands_.end(), [&](const std::string& name) {
        return name.size() == band.size() && CompareIgnoringCase(name, band) == 0;
    });
    if (!known) {
        // Only a band that is new is refused here; another spelling of a known one passes even
        // when bands_ is full.
        if (bands_.size() >= kMostBands) return false;
        bands_.emplace_back(band);
    }
    // Once this list is full, further spellings are still taken, but each such line goes through
    // the slower compare above.
    if (spellings_.size() < kMostSpellings) spellings_.push_back(Spelling{key, std::string(band)});
    return true;
}

bool SpotChecks::Takes(const KeptSpot& spot) {
    if (spot.time && !TimeAllowed(*spot.time)) {
        ++damaged_.time;
        return false;
    }
    if (spot.snr && !SnrAllowed(*spot.snr)) {
        ++damaged_.snr;
        return false;
    }
    // The band comes last because BandAllowed may enter a new one: a line refused for its time or
    // SNR must not use up one of the places. The early returns also count a damaged line once
    // only.
    if (!BandAllowed(spot.band)) {
        ++damaged_.band;
        return false;
    }
    return true;
}

std::int64_t SecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string DamagedWarning(const std::string& inputName, const DamagedLines& damaged, std::int64_t lastDay) {
    if (damaged.Total() == 0) return {};
    std::string text = '"' + inputName + "\": " + GroupedCount(damaged.Total()) +
                       (damaged.Total() == 1 ? " damaged line" : " damaged lines") + " left out:";
    // A space leads the first part and a comma each later one; parts with a zero count leave it
    // unchanged.
    const char* comma = " ";
    auto part = [&](std::uint64_t count, const std::string& what) {
        if (count == 0) return;
        text += comma + GroupedCount(count) + " with " + what;
        comma = ", ";
    };
    part(damaged.time, "a time outside " + DayText(kFirstRbnDay) + " to " + DayText(lastDay));
    part(damaged.snr, "an SNR outside -30 to 99 dB");
    part(damaged.band, "a band after the first " + std::to_string(kMostBands));
    return text;
}

}  // namespace tarvonel
