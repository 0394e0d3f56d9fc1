/*
 * Fetches a range of archive days into the data folder. AddFetchDayCommand only declares the
 * options and leaves the callback to its caller; RunFetchDay then turns the date text into a list
 * of days, refuses an overlong list, and hands the rest to FetchArchiveDays. Mistakes in the typed
 * values surface as usage errors before the download starts.
 */
#include "fetch_day_command.h"

#include <chrono>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/defaults.h"
#include "common/path_text.h"
#include "print_reporter.h"
#include "fetch/archive_day.h"
#include "fetch/day_fetch.h"
#include "fetch/module_transport.h"

namespace tarvonel::cli {

namespace {

// DATE and --url are typed on the command line: a date that is no date or no day of
// the archive, a range that runs backwards and a URL without {date} are wrong
// command lines (exit 2), found before any request or file.
std::vector<Day> DaysAsked(const FetchDayOptions& options) {
    // The helpers report a bad value as AppError; it is rethrown as a usage error with the same
    // text. UsageError must not return, since no value follows it.
    try {
        CheckUrlTemplate(options.urlTemplate);
        // Read once, so that the default day and the limit given to ArchiveDays agree even if
        // midnight passes in between.
        const Day today = TodayUtc();
        return options.dates.empty()
                   ? ArchiveDays(CompactDate(Day{std::chrono::sys_days{today} - std::chrono::days{1}}), today)
                   : ArchiveDays(options.dates, today);
    } catch (const AppError& e) {
        UsageError(e.what());
    }
}

}  // namespace

int RunFetchDay(const FetchDayOptions& options) {
    const std::vector<Day> days = DaysAsked(options);
    // Exactly 366 days still pass, so the whole leap year 20160101..20161231 needs no --yes, while
    // 367 days do.
    if (days.size() > kMostDaysUnasked && !options.yes) {
        throw CLI::ValidationError("The range " + options.dates + " holds " + std::to_string(days.size()) +
                                   " days: add --yes to fetch more than " + std::to_string(kMostDaysUnasked) +
                                   " days at once");
    }
    DayFetchSettings settings;
    settings.urlTemplate = options.urlTemplate;
    settings.dataFolder = PathFromText(options.dataFolder);
    settings.force = options.force;
    settings.extraCaFile = PathFromText(options.caFile);
    PrintReporter reporter;
    // A single failed day gives the failure status, even if the others were fetched.
    return FetchArchiveDays(ModuleHttpsTransport(), days, settings, reporter).failed > 0 ? kExitFailure : kExitOk;
}

CLI::App* AddFetchDayCommand(CLI::App& fetch, FetchDayOptions& options) {
    CLI::App* day =
        fetch.add_subcommand("day",
                             "Download RBN archive days as YYYYMMDD.zip into the data folder. A day already there is\n"
                             "kept unless --force; a range goes on past a failed day and ends with a summary.\n"
                             "Example: tarvonel-cli fetch day 20170701..20170731 --data ~/rbn");
    day->add_option(
           "DATE", options.dates,
           "YYYYMMDD or YYYY-MM-DD, or FIRST..LAST; default yesterday (UTC). The archive starts on 2009-02-21")
        ->check(NonEmpty());
    AddDataOption(*day, options.dataFolder)->check(NonEmpty());
    // Must be set before the option is added: capture_default_str records the value the variable
    // holds at that moment for the help text.
    options.urlTemplate = ArchiveUrlTemplate(defaults::kRbnArchiveHost);
    day->add_option("--url", options.urlTemplate, "Fetch from this https archive instead; {date} stands for YYYYMMDD")
        ->capture_default_str()
        ->check(NonEmpty());
    day->add_option("--cacert", options.caFile,
                    "Also trust the certificate authority in this PEM file, e.g. --cacert mirror-ca.pem")
        ->check(NonEmpty());
    day->add_flag("--force", options.force, "Fetch a day again even when its zip is already there");
    day->add_flag("--yes", options.yes,
                  "Fetch a range of more than " + std::to_string(kMostDaysUnasked) + " days (asked for, not assumed)");
    return day;
}

}  // namespace tarvonel::cli
