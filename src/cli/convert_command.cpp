#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/path_text.h"
#include "common/text_rules.h"
#include "print_reporter.h"
#include "spotconv/process_spot_file.h"

namespace tarvonel::cli {

namespace {

struct ConvertOptions {
    std::vector<std::string> spotFiles;
    std::string beacon;
    std::string grid;
    std::string dataFolder;
};

int RunConvert(const ConvertOptions& options) {
    PrintReporter reporter;
    LineList skimList(LineList::Order::Sorted);
    const std::filesystem::path here = std::filesystem::current_path();
    for (const std::string& spotFile : options.spotFiles) {
        SpotRun run;
        run.spotFile = std::filesystem::absolute(PathFromText(spotFile)).lexically_normal();
        run.beaconCall = options.beacon;
        run.refGrid = std::string(Trim(options.grid));
        run.dataFolder = PathFromText(options.dataFolder);
        run.tempFile = here / "temp.txt";
        ProcessSpotFile(run, skimList, reporter);
    }
    return kExitOk;
}

}  // namespace

void AddConvertCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<ConvertOptions>();
    CLI::App* command = app.add_subcommand(
        "convert",
        "Keep one beacon's spot lines, rewrite their dates to DD/MM/YYYY and append the bearing\n"
        "to the other station. The output goes beside each input as \"<name> <CALL>.csv\";\n"
        "checkpoints go to temp.txt in the current folder.\n"
        "Example: tarvonel-cli convert 20170717.csv --beacon HA6PX --grid JN97 --data ~/rbn");
    command->add_option("SPOTFILE", options->spotFiles, "RBN spot CSV file(s), converted one after another")
        ->required();
    command->add_option("--beacon", options->beacon, "Beacon call, used exactly as given (e.g. --beacon QZ7RLM)")
        ->required();
    AddGridOption(*command, options->grid);
    AddDataOption(*command, options->dataFolder);
    command->callback([options, &exitCode] { exitCode = RunConvert(*options); });
}

}  // namespace tarvonel::cli
