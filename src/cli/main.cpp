// tarvonel-cli: the converter and the reference-data builders from a terminal.
#include <algorithm>
#include <exception>
#include <iostream>
#include <iterator>
#include <string_view>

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
    struct Command {
        std::string_view name;
        void (*add)(CLI::App&, int&);
    };
    static constexpr Command kCommands[] = {
        {"convert", AddConvertCommand},
        {"bearing", AddBearingCommand},
        {"locator", AddLocatorCommand},
        {"skim", AddSkimCommand},
        {"cty", AddCtyCommand},
        {"fetch", AddFetchCommand},
#if TARVONEL_PICTURES
        {"rose", AddRoseCommand},
        {"map", AddMapCommand},
#endif
        {"hours", AddHoursCommand},
        {"timeline", AddTimelineCommand},
        {"compare", AddCompareCommand},  // its table in every build, its picture with the others
        {"live", AddLiveCommand},
        {"record", AddRecordCommand},
    };
    // Building every command's options with their checks takes about a millisecond,
    // as long as converting a small file: only the command named first is built. A
    // line that names none (help, or a mistake) gets them all, to list them.
    const std::string_view named = argc > 1 ? argv[1] : "";
    const bool knownName = std::any_of(std::begin(kCommands), std::end(kCommands),
                                       [&](const Command& command) { return command.name == named; });
    for (const Command& command : kCommands) {
        if (!knownName || command.name == named) command.add(app, exitCode);
    }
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
