#include "spot_options.h"

#include <charconv>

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
    return std::filesystem::absolute(PathFromText(name)).lexically_normal();
}

}  // namespace

std::vector<std::filesystem::path> SpotOptions::Files() const {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : spotFiles) files.push_back(FullPath(name));
    return files;
}

unsigned SpotOptions::Jobs() const {
    if (jobs.empty()) return DefaultJobs();
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(jobs.data(), jobs.data() + jobs.size(), value);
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
    return setup;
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
    for (CLI::Option* option : {beacon, heard}) option->expected(calls)->type_name(what);
    beacon->excludes(heard);
    AddGridOption(command, options.grid);
    AddDataOption(command, options.dataFolder)->check(NonEmpty());
    command
        .add_option("--jobs", options.jobs,
                    "Inputs read at once, 1 to " + std::to_string(kMostJobs) + " (default: one per core, up to " +
                        std::to_string(kDefaultMostJobs) + ")")
        ->check(NonEmpty());
}

void CheckSpotOptions(const SpotOptions& options) {
    if (options.beacon.empty() == options.heard.empty()) {
        throw CLI::ValidationError("Give exactly one of --beacon CALL and --heard CALL");
    }
    for (const std::string& call : options.Calls()) {
        if (call.empty()) throw CLI::ValidationError("The call must not be empty");
    }
    if (options.Calls().size() == 2 && options.Calls()[0] == options.Calls()[1]) {
        throw CLI::ValidationError("A and B must be two different calls (both are " + options.Calls()[0] + ")");
    }
    options.Jobs();
    std::error_code error;
    if (!std::filesystem::is_directory(PathFromText(options.dataFolder), error)) {
        throw AppError("The data folder \"" + options.dataFolder + "\" is not a folder");
    }
}

}  // namespace tarvonel::cli
