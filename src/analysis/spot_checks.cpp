#include "spot_checks.h"

#include <chrono>

#include "common/text_rules.h"
#include "common/utc_time.h"

namespace tarvonel {

bool SnrAllowed(double db) { return db >= kLowestSnr && db <= kHighestSnr; }  // false for NaN

SpotChecks::SpotChecks(std::int64_t now)
    : first_(kFirstRbnDay * kSecondsPerDay), end_((DayOf(now) + 2) * kSecondsPerDay) {}

bool SpotChecks::BandAllowed(std::string_view band) {
    if (last_ < bands_.size() && bands_[last_] == band) return true;
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        if (bands_[i].size() == band.size() && CompareIgnoringCase(bands_[i], band) == 0) {
            last_ = i;
            return true;
        }
    }
    if (bands_.size() >= kMostBands) return false;
    last_ = bands_.size();
    bands_.emplace_back(band);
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
    if (!BandAllowed(spot.band)) {
        ++damaged_.band;
        return false;
    }
    return true;
}

bool SpotChecks::TakesListening(const ListeningLine& line) {
    return (!line.time || TimeAllowed(*line.time)) && BandAllowed(line.band);
}

std::int64_t SecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string DamagedWarning(const std::string& inputName, const DamagedLines& damaged, std::int64_t lastDay) {
    if (damaged.Total() == 0) return {};
    std::string text = '"' + inputName + "\": " + GroupedCount(damaged.Total()) +
                       (damaged.Total() == 1 ? " damaged line" : " damaged lines") + " left out:";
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
