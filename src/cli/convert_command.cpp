#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/text_rules.h"
#include "print_reporter.h"
#include "spotconv/process_spot_file.h"

namespace tarvonel::cli {

namespace {
struct ConvertArgs {
    std::vector<std::string> spotFiles;
    std::string beacon;
    std::string grid;
    std::string dataFolder;
};
}  // namespace

void AddConvertCommand(CLI::App& app) {
    auto args = std::make_shared<ConvertArgs>();
    CLI::App* command = app.add_subcommand(
        "convert",
        "Keep one beacon's spot lines, rewrite their dates to DD/MM/YYYY and append the bearing\n"
        "to the other station. The output goes beside each input as \"<name> <CALL>.csv\";\n"
        "checkpoints go to temp.txt in the current folder.\n"
        "Example: tarvonel-cli convert 20170717.csv --beacon HA6PX --grid JN97 --data ~/rbn");
    command->add_option("SPOTFILE", args->spotFiles, "RBN spot CSV file(s), converted one after another")
        ->required();
    command->add_option("--beacon", args->beacon, "Beacon call, used exactly as given (e.g. --beacon QZ7RLM)")
        ->required();
    AddGridOption(*command, args->grid);
    AddDataOption(*command, args->dataFolder);
    command->callback([args] {
        PrintReporter reporter;
        LineList skimList(LineList::Order::Sorted);
        const std::filesystem::path here = std::filesystem::current_path();
        for (const std::string& spotFile : args->spotFiles) {
            SpotRun run;
            run.spotFile = std::filesystem::absolute(spotFile).lexically_normal();
            run.beaconCall = args->beacon;
            run.refGrid = std::string(Trim(args->grid));
            run.dataFolder = args->dataFolder;
            run.tempFile = here / "temp.txt";
            ProcessSpotFile(run, skimList, reporter);
        }
    });
}

}  // namespace tarvonel::cli
