/*
 * Registers the bearing subcommand and runs it. Parsing fills the options as text, then the
 * callback turns the coordinates into degrees and prints the bearing from the grid to that point.
 */
#include <iostream>
#include <memory>
#include <string>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/text_rules.h"
#include "geodesy/bearing.h"
#include "geodesy/degrees.h"

namespace tarvonel::cli {

namespace {

struct BearingOptions {
    std::string grid;
    std::string lat;
    std::string lon;
};

// LAT and LON are typed on the command line: one that names no place is a wrong
// command line (exit 2), as a wrong --grid is.
double Degrees(const std::string& text, double (*read)(std::string_view)) {
    // The readers throw AppError, which is turned into a usage error here. UsageError never
    // returns, so no path leaves without a value.
    try {
        return read(text);
    } catch (const AppError& e) {
        UsageError(e.what());
    }
}

int RunBearing(const BearingOptions& options) {
    const double lat = Degrees(options.lat, &LatitudeDegrees);
    const double lon = Degrees(options.lon, &LongitudeDegrees);
    std::cout << GridBearingText(LocatorToLatLon(Trim(options.grid)), {lat, lon}) << '\n';
    return kExitOk;
}

}  // namespace

void AddBearingCommand(CLI::App& app, int& exitCode) {
    // The callback holds a copy of this pointer, which keeps the options alive after this function
    // returns; the parser writes into them by reference later.
    auto options = std::make_shared<BearingOptions>();
    CLI::App* command = app.add_subcommand(
        "bearing",
        "Print the great-circle bearing in whole degrees from the reference grid to a point.\n"
        "Example: tarvonel-cli bearing -33.87 151.21   (prints 34)");
    command->add_option("LAT", options->lat, "Latitude in decimal degrees, north positive")->required();
    command->add_option("LON", options->lon, "Longitude in decimal degrees, east positive")->required();
    AddGridOption(*command, options->grid);
    command->callback([options, &exitCode] { exitCode = RunBearing(*options); });
}

}  // namespace tarvonel::cli
