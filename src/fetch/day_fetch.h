#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/defaults.h"
#include "common/run_reporter.h"
#include "fetch/archive_day.h"
#include "fetch/download.h"

namespace tarvonel {

struct DayFetchSettings {
    std::string urlTemplate = ArchiveUrlTemplate(defaults::kRbnArchiveHost);
    std::filesystem::path dataFolder;
    bool force = false;             // fetch a day that is already there again
    std::filesystem::path extraCaFile;  // trusted besides the system's authorities
};

struct DayTally {
    int fetched = 0;
    int alreadyThere = 0;
    int failed = 0;
};

// Fetches, through `transport`, the archive of each day into the data folder as YYYYMMDD.zip, going on
// past a failed day. Each day logs its start and its outcome; more than one day
// ends with a summary line. The days must be ones the archive can hold
// (ArchiveDays checks them).
DayTally FetchArchiveDays(const HttpsTransport& transport, const std::vector<Day>& days,
                          const DayFetchSettings& settings, RunReporter& reporter);

// "3 days: 1 fetched, 1 already there, 1 failed"
std::string DayTallyLine(const DayTally& tally);

}  // namespace tarvonel
