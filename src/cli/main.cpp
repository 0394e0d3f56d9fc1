// tarvonel-cli: the converter and the reference-data builders from a terminal.
#include <exception>
#include <iostream>

#include <CLI/CLI.hpp>

#include "cli_commands.h"
#include "common/app_error.h"
#include "utf8_command_line.h"

int main(int argc, char** argv) {
    using namespace tarvonel;
    using namespace tarvonel::cli;
    CLI::App app{"Tarvonel: RBN spot files with day/month/year dates and bearings.", "tarvonel-cli"};
    app.require_subcommand(1);
    int exitCode = kExitOk;
    AddConvertCommand(app, exitCode);
    AddBearingCommand(app, exitCode);
    AddLocatorCommand(app, exitCode);
    AddSkimCommand(app, exitCode);
    AddCtyCommand(app, exitCode);
    AddFetchCommand(app, exitCode);
#if TARVONEL_PICTURES
    AddRoseCommand(app, exitCode);
    AddMapCommand(app, exitCode);
#endif
    AddHoursCommand(app, exitCode);
    AddTimelineCommand(app, exitCode);
    AddCompareCommand(app, exitCode);  // its table in every build, its picture with the others
    // The one place where the command line reports errors.
    try {
        Utf8CommandLine commandLine(argc, argv);
        app.parse(commandLine.argc(), commandLine.argv());
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << WithFullStop(e.what()) << '\n';
        return kExitFailure;
    }
    return exitCode;
}
