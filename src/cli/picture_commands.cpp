/*
 * Runs the two commands that tabulate one call's spots and may draw them: a rose by bearing sector
 * and a map of partners. Both take the same path: check the options, read the inputs into a
 * SpotTally, build the table, write the pictures asked for, and print the CSV last. The parser's
 * callbacks start them and store the result in the caller's exitCode, which must therefore outlive
 * the parse. Numbers stay as text in the option structs until the run, so that a refusal can quote
 * what was typed.
 */
#include <charconv>
#include <iostream>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "analysis/partner_map.h"
#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "analysis/spot_tally.h"
#include "analysis/tally_reading.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "common/text_rules.h"
#include "geodesy/great_circle.h"
#include "geodesy/locator.h"
#include "picture_options.h"

namespace tarvonel::cli {

namespace {

struct RoseOptions : PictureOptions {
    std::string sector = std::to_string(kDefaultSectorDegrees);
    bool byBand = false;
    bool sameScale = false;
};

struct MapOptions : PictureOptions {
    std::string radiusKm;  // empty: the default
    // "0" stands for no sector edges on the map, a value RunRose does not allow for its own
    // sectors.
    std::string sector = "0";
};

// The spots of the call in every input, summed; pictures are checked against the
// inputs before anything is read, so no picture can land on a spot file.
SpotTally ReadTally(const SpotOptions& options, const PictureFiles& files) {
    // PrepareReading has to come first: it compares the pictures' paths with the inputs and raises
    // its errors while nothing has been read or written.
    const SpotReading reading = PrepareReading(options, files);
    SpotTally tally;
    ReadIntoTally<SpotTally>(reading.inputs, reading.setup, tally, [](std::size_t index) { return SpotTally(index); });
    return tally;
}

int RunRose(const RoseOptions& options) {
    // The sector and the picture options are checked ahead of ReadTally, so a mistyped value ends
    // the run before the reading starts.
    const int sector = SectorOption(options.sector, false);
    const PictureFiles files = FilesOf(options);
    const SpotTally tally = ReadTally(options, files);
    const std::vector<RoseRow> rows = BuildRoseTable(tally, sector, options.byBand);
    // The grid is trimmed for the caption, so blanks around the typed locator do not show in it.
    PictureCaption caption = CaptionOf(tally, options.Calls().front(), std::string(Trim(options.grid)), options.TheSide());
    caption.filters = options.Filter().Description();
    // The table is printed only once every picture is written, so a failure leaves
    // neither a partial picture nor a partial table.
    if (files.Any()) Drawing().writeRose(files, rows, sector, caption, options.sameScale);
    // The filter line follows the rows as a "# " comment and is empty without filters. The flush
    // sends the table out before the command reports success.
    std::cout << RoseTableCsv(rows) << FilterCommentLine(options) << std::flush;
    return kExitOk;
}

// --radius KM: a number above 0 and at most half the earth's circumference (as
// DrawMap takes it), checked before anything is read; a usage error otherwise.
std::optional<double> RadiusOption(const MapOptions& options, const CLI::App& command) {
    // Asks whether the option was given, not whether its text is empty: --radius "" is then a
    // usage error instead of quietly meaning the default.
    if (command.count("--radius") == 0) return std::nullopt;
    const std::string& text = options.radiusKm;
    const std::string message = "The map radius must be above 0 and at most 20015 km (got \"" + text + "\")";
    double radius = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), radius);
    // The number must use up the whole text: "500km" stops at the "k" and is refused, as is a
    // number too large for a double.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) UsageError(message);
    // The negated comparison also refuses "nan", which from_chars can read and which compares
    // false with everything; "inf" fails the upper bound. The extra 1 km leaves room for a radius
    // rounded up from the exact half circumference.
    if (!(radius > 0.0) || radius > std::numbers::pi * kEarthRadiusKm + 1.0) UsageError(message);
    return radius;
}

int RunMap(const MapOptions& options, std::optional<double> radiusOption) {
    const int sector = SectorOption(options.sector, true);
    const PictureFiles files = FilesOf(options);
    const SpotTally tally = ReadTally(options, files);
    // One trimmed copy serves both the map's centre and the caption, so the two cannot differ by
    // stray blanks.
    const std::string grid(Trim(options.grid));
    const PartnerMap map = BuildPartnerMap(tally, LocatorToLatLon(grid));
    // DefaultMapRadiusKm is worked out from the partners found, so the final radius is known only
    // after the reading. A radius from the command line takes precedence.
    const double radiusKm = radiusOption.value_or(DefaultMapRadiusKm(map));
    PictureCaption caption = CaptionOf(tally, options.Calls().front(), grid, options.TheSide());
    caption.filters = options.Filter().Description();
    // Drawing comes before printing, as in RunRose: if it throws, stdout has received no rows.
    if (files.Any()) Drawing().writeMap(files, map, radiusKm, sector, caption);
    std::cout << PartnerMapCsv(map) << FilterCommentLine(options) << std::flush;
    return kExitOk;
}

}  // namespace

void AddRoseCommand(CLI::App& app, int& exitCode) {
    // Shared with the callback below, which keeps the options alive until the parser has filled
    // them and run the command.
    auto options = std::make_shared<RoseOptions>();
    CLI::App* command = app.add_subcommand(
        "rose",
        "The bearing rose of one call's spots: spots, partners, median and highest SNR for each\n"
        "sector of bearing, as CSV on stdout; --png/--svg also draw it. With --beacon the\n"
        "bearings to the stations the skimmer heard, with --heard those to the skimmers.\n"
        "Example: tarvonel-cli rose 20170717.csv --beacon HA6PX --grid JN97 --data ~/rbn --png rose.png");
    AddPictureOptions(*command, *options);
    command->add_option("--sector", options->sector, "Sector size in degrees; it must divide 360")
        ->capture_default_str();
    command->add_flag("--by-band", options->byBand, "One set of rows (and one rose) per band");
    command->add_flag("--same-scale", options->sameScale, "With --by-band: every band's rose on one radial scale");
    command->callback([options, &exitCode] { exitCode = RunRose(*options); });
}

void AddMapCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<MapOptions>();
    CLI::App* command = app.add_subcommand(
        "map",
        "The call's partners on an azimuthal equidistant map around the reference grid, as CSV on\n"
        "stdout (call,lat,lon,bearing,distance_km,spots,best_db,source); --png/--svg also draw it.\n"
        "With --heard the partners are the skimmers that heard the call.\n"
        "Example: tarvonel-cli map 20170717.csv --beacon HA6PX --grid JN97 --data ~/rbn --png map.png");
    AddPictureOptions(*command, *options);
    command->add_option("--radius", options->radiusKm,
                        "Map radius in km (default: the farthest partner, up to the whole earth, 20015 km)");
    command->add_option("--sector", options->sector,
                        "Also draw the edges of the rose's sectors of S degrees (S divides 360; default: none)");
    // RadiusOption is evaluated as an argument, so a bad radius is reported before RunMap's body
    // begins. The command pointer stays valid because the app owns its subcommands and is itself
    // running the callback.
    command->callback([options, command, &exitCode] { exitCode = RunMap(*options, RadiusOption(*options, *command)); });
}

}  // namespace tarvonel::cli
