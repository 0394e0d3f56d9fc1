/*
 * Fetches a list of daily archives one after another into the data folder. Each day is first
 * looked up on disk and, unless a regular file is found or a refetch is forced, goes through
 * DownloadToFile with settings built for it. The outcome only moves one counter of the tally, so a
 * failed day does not stop those after it.
 */
#include "day_fetch.h"

#include "common/text_rules.h"
#include "fetch/day_zip_check.h"

namespace tarvonel {

namespace {

enum class DayOutcome { Fetched, AlreadyThere, Failed };

DayOutcome FetchArchiveDay(const HttpsTransport& transport, Day day, const DayFetchSettings& settings,
                           RunReporter& reporter) {
    const std::string fileName = ArchiveFileName(day);
    const std::filesystem::path target = settings.dataFolder / fileName;
    // Anything else of that name is refused by the download.
    std::error_code ec;
    // Presence alone decides: the existing file is not opened or checked, so replacing a damaged
    // one takes force. A failed lookup counts as absent and goes on to the download.
    if (!settings.force && std::filesystem::is_regular_file(target, ec)) {
        reporter.Log(fileName + " is already there: not fetched again");
        return DayOutcome::AlreadyThere;
    }
    reporter.Log("Starting " + fileName + " download");
    DownloadOptions options;
    options.extraCaFile = settings.extraCaFile;
    // The TLS 1.2 pin belongs to the reference lists; the archive host may move on.
    options.tls = TlsVersions::From12;
    options.check = &DayZipProblem;
    // This also sets the time limit, since timeLimit stays 0: 1,000,000,000 bytes give 3600
    // seconds.
    options.maxBytes = kMaxDayBytes;
    // Capturing by reference works because DownloadToFile returns before fileName goes out of
    // scope.
    options.progress = [&reporter, &fileName](std::uint64_t received, std::uint64_t expected) {
        reporter.ShowTransfer(fileName, received, expected);
    };
    const DownloadResult result = DownloadToFile(transport, ArchiveUrl(settings.urlTemplate, day), target, options);
    if (result.ok) {
        reporter.Log("Done..");
        return DayOutcome::Fetched;
    }
    reporter.LogError("Download failed: " +
                      (result.status == 404 ? "the RBN has no archive for " + DashedDate(day) : result.reason));
    return DayOutcome::Failed;
}

}  // namespace

DayTally FetchArchiveDays(const HttpsTransport& transport, const std::vector<Day>& days,
                          const DayFetchSettings& settings, RunReporter& reporter) {
    DayTally tally;
    for (const Day day : days) {
        switch (FetchArchiveDay(transport, day, settings, reporter)) {
            case DayOutcome::Fetched:
                ++tally.fetched;
                break;
            case DayOutcome::AlreadyThere:
                ++tally.alreadyThere;
                break;
            case DayOutcome::Failed:
                ++tally.failed;
                break;
        }
    }
    if (days.size() > 1) reporter.Log(DayTallyLine(tally));
    return tally;
}

std::string DayTallyLine(const DayTally& tally) {
    // Each day adds to exactly one counter, so the sum is the number of days handled.
    const int days = tally.fetched + tally.alreadyThere + tally.failed;
    return Counted(static_cast<std::size_t>(days), "day", "days") + ": " + std::to_string(tally.fetched) + " fetched, " +
           std::to_string(tally.alreadyThere) + " already there, " + std::to_string(tally.failed) + " failed";
}

}  // namespace tarvonel
