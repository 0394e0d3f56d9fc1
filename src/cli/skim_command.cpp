/*
 * Builds skim.txt from the lists in the data folder, for the reference grid and beacon given. The
 * parser fills a SkimOptions, then the callback runs RunSkim, which makes sure skimmers.txt is
 * there before handing over to BuildSkimFile. A missing file leaves as an AppError; otherwise the
 * exit code lands in the caller's exitCode.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/defaults.h"
#include "common/path_text.h"
#include "common/text_rules.h"
#include "print_reporter.h"
#include "refdata/skim_build.h"

namespace tarvonel::cli {

namespace {

struct SkimOptions {
    std::string dataFolder;
    std::string grid;
    // Holds the default before the option is added, so that capture_default_str can show it in the
    // help.
    std::string beacon = defaults::kBeaconCall;
};

int RunSkim(const SkimOptions& options) {
    const std::filesystem::path folder = PathFromText(options.dataFolder);
    if (!std::filesystem::exists(SkimmersFile(folder))) {
        // Names the folder in full, since a relative --data says little about where to copy the
        // page.
        throw AppError("No skimmers.txt in " + PathText(std::filesystem::absolute(folder)) +
                       ": copy the RBN nodes page into it first");
    }
    PrintReporter reporter;
    BuildSkimFile(folder, options.beacon, std::string(Trim(options.grid)), reporter);
    return kExitOk;
}

}  // namespace

void AddSkimCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<SkimOptions>();
    CLI::App* command = app.add_subcommand(
        "skim",
        "Build skim.txt in the data folder from skimmers.txt (the RBN nodes page, copied),\n"
        "calls.txt and basicVKinfo.txt, with bearings from the reference grid.\n"
        "Example: tarvonel-cli skim --data ~/rbn --grid JO01 --beacon G3XYZ");
    // An empty --data is refused during the parse, before it could become an empty path.
    AddDataOption(*command, options->dataFolder)->check(NonEmpty());
    AddGridOption(*command, options->grid);
    command->add_option("--beacon", options->beacon, "Beacon call, left out of the calls.txt and basicVKinfo.txt rows")
        ->capture_default_str()
        ->check(NonEmpty());
    command->callback([options, &exitCode] { exitCode = RunSkim(*options); });
}

}  // namespace tarvonel::cli
