/*
 * Turns cty.dat in the data folder into ctybasic.txt by handing the folder to ConvertCtyFile, with
 * a log line before and after.
 */
#include <memory>
#include <string>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/path_text.h"
#include "print_reporter.h"
#include "refdata/cty_convert.h"

namespace tarvonel::cli {

namespace {

struct CtyOptions {
    std::string dataFolder;
};

int RunCty(const CtyOptions& options) {
    PrintReporter reporter;
    reporter.Log("Starting ctybasic.txt conversion");
    // Nothing is returned to test, so a failure must come as an exception; "Done.." and the
    // success status are then skipped.
    ConvertCtyFile(PathFromText(options.dataFolder));
    reporter.Log("Done..");
    return kExitOk;
}

}  // namespace

void AddCtyCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<CtyOptions>();
    CLI::App* command = app.add_subcommand(
        "cty",
        "Convert cty.dat in the data folder into ctybasic.txt.\n"
        "Example: tarvonel-cli cty --data ~/rbn");
    AddDataOption(*command, options->dataFolder)->check(NonEmpty());
    command->callback([options, &exitCode] { exitCode = RunCty(*options); });
}

}  // namespace tarvonel::cli
