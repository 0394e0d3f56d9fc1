// tarvonel-cli: the converter and the reference-data builders from a terminal.
#include <exception>
#include <iostream>

#include <CLI/CLI.hpp>

#include "cli_commands.h"
#include "common/app_error.h"

namespace tarvonel::cli {
namespace {
bool failed = false;
}
void MarkFailed() { failed = true; }
bool Failed() { return failed; }
}  // namespace tarvonel::cli

int main(int argc, char** argv) {
    using namespace tarvonel;
    CLI::App app{"Tarvonel: RBN spot files with day/month/year dates and bearings.", "tarvonel-cli"};
    app.require_subcommand(1);
    cli::AddConvertCommand(app);
    cli::AddGeodesyCommands(app);
    cli::AddReferenceCommands(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    } catch (const AppError& e) {
        std::cerr << WithFullStop(e.what()) << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << WithFullStop(e.what()) << '\n';
        return 1;
    }
    return cli::Failed() ? 1 : 0;
}
