/*
 * Prints the south-west corner of a Maidenhead locator as one line on stdout, latitude first. The
 * parser checks and stores the text, then the callback runs RunLocator and puts its result in the
 * caller's exitCode.
 */
#include <iostream>
#include <memory>
#include <string>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/number_text.h"
#include "geodesy/locator.h"

namespace tarvonel::cli {

namespace {

struct LocatorOptions {
    std::string locator;
};

int RunLocator(const LocatorOptions& options) {
    const LatLon point = LocatorToLatLon(options.locator);
    std::cout << FormatNumber(point.lat) << ' ' << FormatNumber(point.lon) << '\n';
    return kExitOk;
}

}  // namespace

void AddLocatorCommand(CLI::App& app, int& exitCode) {
    // The callback holds a copy of this pointer, because the options are filled and read after
    // this function has returned.
    auto options = std::make_shared<LocatorOptions>();
    CLI::App* command = app.add_subcommand(
        "locator",
        "Print the latitude and longitude of a locator's south-west corner.\n"
        "Example: tarvonel-cli locator QF55HJ   (prints -34.625 150.583333333333)");
    command->add_option("LOCATOR", options->locator, "Maidenhead locator of 4, 6 or 8 characters")
        ->required()
        ->transform(LocatorCheck());
    command->callback([options, &exitCode] { exitCode = RunLocator(*options); });
}

}  // namespace tarvonel::cli
