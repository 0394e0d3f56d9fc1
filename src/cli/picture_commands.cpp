#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/partner_map.h"
#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "analysis/spot_tally.h"
#include "analysis/tally_reading.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/defaults.h"
#include "common/loadable_module.h"
#include "common/path_text.h"
#include "common/text_rules.h"
#include "drawing/picture_files.h"
#include "geodesy/locator.h"
#include "print_reporter.h"
#include "spot_options.h"
#include "spotconv/write_targets.h"

namespace tarvonel::cli {

namespace {

// What rose and map share: the spots to read and the pictures to write.
struct PictureOptions : SpotOptions {
    std::string pngFile;
    std::string svgFile;
    std::string size = std::to_string(defaults::kPictureSize);
};

struct RoseOptions : PictureOptions {
    std::string sector = std::to_string(kDefaultSectorDegrees);
    bool byBand = false;
    bool sameScale = false;
};

struct MapOptions : PictureOptions {
    std::optional<double> radiusKm;
    std::string sector = "0";
};

// A whole number option, or a usage error with `message`.
int WholeNumber(const std::string& text, const std::string& message) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) UsageError(message);
    return value;
}

// --sector S: S divides 360 (or, where allowed, 0 for none).
int SectorOption(const std::string& text, bool noneAllowed) {
    const std::string message = "Sector size must divide 360 (got " + text + ")";
    const int sector = WholeNumber(text, message);
    if (noneAllowed && sector == 0) return 0;
    try {
        CheckSectorDegrees(sector);
    } catch (const AppError& e) {
        UsageError(e.what());
    }
    return sector;
}

PictureFiles FilesOf(const PictureOptions& options) {
    const std::string message = "The picture size must be 200 to 8000 pixels (got " + options.size + ")";
    const int size = WholeNumber(options.size, message);
    if (size < 200 || size > 8000) UsageError(message);
    if (!options.pngFile.empty() && options.pngFile == options.svgFile) {
        UsageError("--png and --svg name the same file, \"" + options.pngFile + "\": the second would replace the first");
    }
    return {PathFromText(options.pngFile), PathFromText(options.svgFile), size};
}

// The spots of the call in every input, summed; pictures are checked against the
// inputs before anything is read, so no picture can land on a spot file.
SpotTally ReadTally(const SpotOptions& options, const PictureFiles& files) {
    CheckSpotOptions(options);
    const std::vector<SpotInput> inputs = ExpandSpotInputs(options.Files());
    CheckWriteTargets(inputs, {files.png, files.svg});
    RoadSetup setup = options.Setup();
    PrintReporter reporter;
    setup.warn = [&](const std::string& text) { reporter.Warn(text); };
    SpotTally tally;
    ReadIntoTally<SpotTally>(inputs, setup, tally, [](std::size_t index) { return SpotTally(index); });
    return tally;
}

// Qt is loaded only when a picture is asked for: a table alone never needs it.
const DrawingEntries& Drawing() { return ModuleEntries<DrawingEntries>(kDrawingModule, kDrawingEntriesSymbol); }

int RunRose(const RoseOptions& options) {
    const int sector = SectorOption(options.sector, false);
    const PictureFiles files = FilesOf(options);
    const SpotTally tally = ReadTally(options, files);
    const std::vector<RoseRow> rows = BuildRoseTable(tally, sector, options.byBand);
    const PictureCaption caption = CaptionOf(tally, options.Calls().front(), std::string(Trim(options.grid)), options.TheSide());
    // The table is printed only once every picture is written, so a failure leaves
    // neither a partial picture nor a partial table.
    if (files.Any()) Drawing().writeRose(files, rows, sector, caption, options.sameScale);
    std::cout << RoseTableCsv(rows) << std::flush;
    return kExitOk;
}

int RunMap(const MapOptions& options) {
    const int sector = SectorOption(options.sector, true);
    const PictureFiles files = FilesOf(options);
    const SpotTally tally = ReadTally(options, files);
    const std::string grid(Trim(options.grid));
    const PartnerMap map = BuildPartnerMap(tally, LocatorToLatLon(grid));
    const double radiusKm = options.radiusKm.value_or(DefaultMapRadiusKm(map));
    const PictureCaption caption = CaptionOf(tally, options.Calls().front(), grid, options.TheSide());
    if (files.Any()) Drawing().writeMap(files, map, radiusKm, sector, caption);
    std::cout << PartnerMapCsv(map) << std::flush;
    return kExitOk;
}

void AddPictureOptions(CLI::App& command, PictureOptions& options) {
    AddSpotOptions(command, options);
    command.add_option("--png", options.pngFile, "Also draw the picture as a PNG image")->check(NonEmpty());
    command.add_option("--svg", options.svgFile, "Also draw the picture as an SVG image")->check(NonEmpty());
    command.add_option("--size", options.size, "Picture size in pixels: its longer side, 200 to 8000")->capture_default_str();
}

}  // namespace

void AddRoseCommand(CLI::App& app, int& exitCode) {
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
    command->callback([options, &exitCode] { exitCode = RunMap(*options); });
}

}  // namespace tarvonel::cli
