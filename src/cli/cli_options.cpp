#include "cli_options.h"

#include "common/defaults.h"

namespace tarvonel::cli {

CLI::Option* AddGridOption(CLI::App& command, std::string& grid) {
    grid = defaults::kGrid;
    return command.add_option("--grid", grid, "Reference Maidenhead locator, e.g. --grid JO01")
        ->capture_default_str();
}

CLI::Option* AddDataOption(CLI::App& command, std::string& dataFolder) {
    dataFolder = ".";
    return command
        .add_option("--data", dataFolder,
                    "Data folder holding skim.txt, ctybasic.txt and the raw lists, e.g. --data ~/rbn")
        ->capture_default_str();
}

}  // namespace tarvonel::cli
