/*
 * Defines the options that choose which spots to read, and turns their texts into the paths, job
 * count, filter and RoadSetup a reading needs. AddSpotOptions binds the texts; CheckSpotOptions is
 * meant to run after the parse and before the other methods' results are used. Bad option values
 * are raised as CLI::ValidationError, a parse error to the command line, while an unusable data
 * folder is an AppError. Values are parsed anew at each call, so nothing is cached that could
 * differ from the texts.
 */
#include "spot_options.h"

#include <charconv>

#include "analysis/filter_values.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/path_text.h"
#include "common/text_rules.h"

namespace tarvonel::cli {

namespace {

// Memory grows with the jobs long after the speed has stopped growing (see
// DefaultJobs): more than this is no choice anyone makes on purpose.
constexpr unsigned kMostJobs = 64;

std::filesystem::path FullPath(const std::string& name) {
    // Makes the name absolute and then removes "." and ".." by text alone: from /data/a,
    // "../b/x.csv" becomes /data/b/x.csv. Symbolic links are not followed.
    return std::filesystem::absolute(PathFromText(name)).lexically_normal();
}

}  // namespace

std::vector<std::filesystem::path> SpotOptions::Files() const {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : spotFiles) files.push_back(FullPath(name));
    return files;
}

unsigned SpotOptions::Jobs() const {
    // Empty means that --jobs was not given, as the option itself refuses an empty value.
    if (jobs.empty()) return DefaultJobs();
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(jobs.data(), jobs.data() + jobs.size(), value);
    // The whole text must be a number in range: "1" and "64" pass, while "0", "65", "8x" and "-2"
    // are refused, the last because an unsigned value takes no minus sign.
    if (ec != std::errc() || end != jobs.data() + jobs.size() || value < 1 || value > kMostJobs) {
        throw CLI::ValidationError("--jobs must be a whole number from 1 to " + std::to_string(kMostJobs));
    }
    return value;
}

RoadSetup SpotOptions::Setup() const {
    RoadSetup setup;
    setup.query.side = TheSide();
    setup.query.calls = Calls();
    setup.refGrid = std::string(Trim(grid));
    setup.dataFolder = PathFromText(dataFolder);
    setup.jobs = Jobs();
    // The filter is attached only when it restricts something, and is then shared as const, so
    // those who hold it cannot change it.
    if (SpotFilter filter = Filter(); !filter.Empty()) setup.filter = std::make_shared<const SpotFilter>(std::move(filter));
    return setup;
}

SpotFilter SpotOptions::Filter() const { return FilterOf(filters, TheSide()); }

// Parses the texts for the given side and raises a bad value again as a validation error. That
// makes it count as a usage mistake, where main would otherwise report a plain failure.
SpotFilter FilterOf(const FilterTexts& filters, Side side) {
    try {
        return ParseFilter(filters, side);
    } catch (const FilterValueError& error) {
        throw CLI::ValidationError(error.what());
    }
}

std::string FilterCommentLine(const SpotOptions& options) {
    const std::string filters = options.Filter().Description();
    // Without filters there is no line at all, not even an empty comment, so the caller can append
    // the result to its table unconditionally.
    return filters.empty() ? std::string() : "# " + filters + "\n";
}

void AddSpotOptions(CLI::App& command, SpotOptions& options, int calls) {
    command.add_option("SPOTFILE", options.spotFiles, "RBN spot CSV file(s) or daily zip(s)")
        ->required()
        ->check(NonEmpty());
    const std::string what = calls == 1 ? "CALL" : "A B";
    auto* beacon = command.add_option("--beacon", options.beacon,
                                      calls == 1 ? "The skimmer's call: its spots, bearings to the stations it heard"
                                                 : "Two skimmers' calls, compared on the stations both heard");
    auto* heard = command.add_option("--heard", options.heard,
                                     calls == 1 ? "The call heard: its spots, bearings to the skimmers that heard it"
                                                : "Two calls heard, compared at the skimmers that heard both");
    // With calls at 2 an option takes exactly two values, as in `--beacon A B`, and the help shows
    // them under those names.
    for (CLI::Option* option : {beacon, heard}) option->expected(calls)->type_name(what);
    // The parser refuses both sides together; that neither was given is left for CheckSpotOptions
    // to find.
    beacon->excludes(heard);
    AddGridOption(command, options.grid);
    AddDataOption(command, options.dataFolder)->check(NonEmpty());
    command
        .add_option("--jobs", options.jobs,
                    "Inputs read at once, 1 to " + std::to_string(kMostJobs) + " (default: one per core, up to " +
                        std::to_string(kDefaultMostJobs) + ")")
        ->check(NonEmpty());
    AddFilterOptions(command, options.filters);
}

void AddFilterOptions(CLI::App& command, FilterTexts& filters) {
    // Gives every filter the same treatment: an empty value is refused, so an empty text can only
    // mean "not given", and the help lists them under one heading. The values themselves are
    // parsed later, by FilterOf.
    auto filterOption = [&](const char* name, std::string& value, const char* help) {
        command.add_option(name, value, help)->check(NonEmpty())->group("Filters");
    };
    filterOption("--band", filters.bands, "Only these bands, e.g. 20m,40m");
    filterOption("--mode", filters.modes, "Only these modes (tx_mode, or CW for a speed in WPM), e.g. CW,RTTY,FT8");
    filterOption("--type", filters.types, "Only these spot types (the mode column): CQ, DX, BEACON, \"NCDXF B\"");
    filterOption("--from", filters.from, "Only spots from this UTC time on: YYYY-MM-DD[ HH:MM]");
    filterOption("--to", filters.to, "Only spots up to this UTC time, included: YYYY-MM-DD[ HH:MM] (a date: its end)");
    filterOption("--hours", filters.hours, "Only these UTC hours of each day, both included: 18-22, 22-2");
    filterOption("--de-cont", filters.deConts, "Only skimmers on these continents: EU, NA, SA, AS, AF, OC, AN");
    filterOption("--dx-cont", filters.dxConts, "Only stations heard on these continents: EU, NA, SA, AS, AF, OC, AN");
    filterOption("--skimmer", filters.skimmers, "With --heard: only these skimmers, e.g. DK8NE,W3OA");
    filterOption("--partner", filters.partners, "With --beacon: only these stations heard");
    filterOption("--min-snr", filters.minSnr, "Only spots of at least this SNR in dB");
}

void CheckSpotOptions(const SpotOptions& options) {
    // The two are equal when both are empty or both are given, so one test covers both mistakes.
    if (options.beacon.empty() == options.heard.empty()) {
        throw CLI::ValidationError("Give exactly one of --beacon CALL and --heard CALL");
    }
    for (const std::string& call : options.Calls()) {
        if (call.empty()) throw CLI::ValidationError("The call must not be empty");
    }
    // Comparing a call with itself would say nothing. With a single call the size test keeps index
    // 1 from being read.
    if (options.Calls().size() == 2 && options.Calls()[0] == options.Calls()[1]) {
        throw CLI::ValidationError("A and B must be two different calls (both are " + options.Calls()[0] + ")");
    }
    // Called only for the errors they raise: a bad job count or filter then ends the run here,
    // before inputs are listed or read.
    options.Jobs();
    options.Filter();
    std::error_code error;
    // The overload with an error code returns false instead of throwing, so a missing or
    // unreadable path also ends in the message below.
    if (!std::filesystem::is_directory(PathFromText(options.dataFolder), error)) {
        // An AppError and not a validation error: the option is well formed but the folder is not
        // usable, so main returns kExitFailure instead of kExitUsage.
        throw AppError("The data folder \"" + options.dataFolder + "\" is not a folder");
    }
}

}  // namespace tarvonel::cli
