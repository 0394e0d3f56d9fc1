/*
 * Prints a bearing or a locator's coordinates on stdout. Both commands share one argument object,
 * and each callback reads only the fields its own options fill. No exit code is passed in, so a
 * failure can be signalled only by an exception.
 */
#include <iostream>
#include <memory>
#include <string>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/number_text.h"
#include "common/text_rules.h"
#include "geodesy/bearing.h"
#include "geodesy/locator.h"

namespace tarvonel::cli {

namespace {
struct GeodesyArgs {
    std::string grid;
    // Latitude and longitude stay as typed; turning them into numbers is left to GridBearing.
    std::string lat;
    std::string lon;
    std::string locator;
};
}  // namespace

void AddGeodesyCommands(CLI::App& app) {
    auto args = std::make_shared<GeodesyArgs>();

    CLI::App* bearing = app.add_subcommand(
        "bearing",
        "Print the great-circle bearing in whole degrees from the reference grid to a point.\n"
        "Example: tarvonel-cli bearing -33.87 151.21   (prints 34)");
    bearing->add_option("LAT", args->lat, "Latitude in decimal degrees, north positive")->required();
    bearing->add_option("LON", args->lon, "Longitude in decimal degrees, east positive")->required();
    AddGridOption(*bearing, args->grid);
    bearing->callback([args] {
        std::cout << GridBearing(Trim(args->grid), args->lat, args->lon) << '\n';
    });

    CLI::App* locator = app.add_subcommand(
        "locator",
        "Print the latitude and longitude of a locator's south-west corner.\n"
        "Example: tarvonel-cli locator QF55HJ   (prints -34.625 150.583333333333)");
    locator->add_option("LOCATOR", args->locator, "Maidenhead locator, 4 to 6 characters")->required();
    locator->callback([args] {
        // For QF55HJ the longitude is 16*20 + 5*2 + 7*5/60 - 180 = 150.5833 and the latitude 5*10
        // + 5 + 9*2.5/60 - 90 = -34.625.
        const LatLon point = LocatorToLatLon(Trim(args->locator));
        std::cout << FormatNumber(point.lat) << ' ' << FormatNumber(point.lon) << '\n';
    });
}

}  // namespace tarvonel::cli
