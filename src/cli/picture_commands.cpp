#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/beacon_spots_reader.h"
#include "analysis/partner_map.h"
#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/defaults.h"
#include "common/loadable_module.h"
#include "common/path_text.h"
#include "common/text_rules.h"
#include "drawing/picture_files.h"
#include "geodesy/locator.h"

namespace tarvonel::cli {

namespace {

// What rose and map share: the spots to read and the pictures to write.
struct PictureOptions {
    std::vector<std::string> spotFiles;
    std::string beacon;
    std::string grid;
    std::string dataFolder;
    std::string pngFile;
    std::string svgFile;
    int size = defaults::kPictureSize;
};

struct RoseOptions : PictureOptions {
    int sector = kDefaultSectorDegrees;
    bool byBand = false;
    bool sameScale = false;
};

struct MapOptions : PictureOptions {
    std::optional<double> radiusKm;
    int sector = 0;
};

SpotSelection SelectionOf(const PictureOptions& options) {
    SpotSelection selection;
    for (const std::string& file : options.spotFiles)
        selection.spotFiles.push_back(std::filesystem::absolute(PathFromText(file)).lexically_normal());
    selection.beaconCall = options.beacon;
    selection.refGrid = std::string(Trim(options.grid));
    selection.dataFolder = PathFromText(options.dataFolder);
    return selection;
}

void CheckSize(int size) {
    if (size < 200 || size > 8000) throw AppError("The picture size must be 200 to 8000 pixels (got " + std::to_string(size) + ")");
}

PictureFiles FilesOf(const PictureOptions& options) {
    return {PathFromText(options.pngFile), PathFromText(options.svgFile), options.size};
}

// Qt is loaded only when a picture is asked for: a table alone never needs it.
const DrawingEntries& Drawing() { return ModuleEntries<DrawingEntries>(kDrawingModule, kDrawingEntriesSymbol); }

int RunRose(const RoseOptions& options) {
    CheckSectorDegrees(options.sector);
    CheckSize(options.size);
    const SpotSelection selection = SelectionOf(options);
    const std::vector<BeaconSpot> spots = ReadBeaconSpots(selection);
    const std::vector<RoseRow> rows = BuildRoseTable(spots, options.sector, options.byBand);
    const PictureCaption caption = CaptionOf(spots, selection.beaconCall, selection.refGrid);
    // The table is printed only once every picture is written, so a failure leaves
    // neither a partial picture nor a partial table.
    if (const PictureFiles files = FilesOf(options); files.Any()) Drawing().writeRose(files, rows, options.sector, caption, options.sameScale);
    std::cout << RoseTableCsv(rows) << std::flush;
    return kExitOk;
}

int RunMap(const MapOptions& options) {
    CheckSize(options.size);
    if (options.sector != 0) CheckSectorDegrees(options.sector);
    const SpotSelection selection = SelectionOf(options);
    const std::vector<BeaconSpot> spots = ReadBeaconSpots(selection);
    const PartnerMap map = BuildPartnerMap(spots, LocatorToLatLon(selection.refGrid));
    const double radiusKm = options.radiusKm.value_or(DefaultMapRadiusKm(map));
    const PictureCaption caption = CaptionOf(spots, selection.beaconCall, selection.refGrid);
    if (const PictureFiles files = FilesOf(options); files.Any()) Drawing().writeMap(files, map, radiusKm, options.sector, caption);
    std::cout << PartnerMapCsv(map) << std::flush;
    return kExitOk;
}

void AddPictureOptions(CLI::App& command, PictureOptions& options) {
    command.add_option("SPOTFILE", options.spotFiles, "RBN spot CSV file(s), read together")->required();
    command.add_option("--beacon", options.beacon, "Beacon call, used exactly as given (e.g. --beacon HA6PX)")
        ->required();
    AddGridOption(command, options.grid);
    AddDataOption(command, options.dataFolder);
    command.add_option("--png", options.pngFile, "Also draw the picture as a PNG image");
    command.add_option("--svg", options.svgFile, "Also draw the picture as an SVG image");
    command.add_option("--size", options.size, "Picture size in pixels: its longer side, 200 to 8000")->capture_default_str();
}

}  // namespace

void AddRoseCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<RoseOptions>();
    CLI::App* command = app.add_subcommand(
        "rose",
        "The bearing rose of one beacon's spots: spots, partners, median and highest SNR for each\n"
        "sector of bearing, as CSV on stdout; --png/--svg also draw it.\n"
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
        "The beacon's partners on an azimuthal equidistant map around the reference grid, as CSV on\n"
        "stdout (call,lat,lon,bearing,distance_km,spots,best_db,source); --png/--svg also draw it.\n"
        "Example: tarvonel-cli map 20170717.csv --beacon HA6PX --grid JN97 --data ~/rbn --png map.png");
    AddPictureOptions(*command, *options);
    command->add_option("--radius", options->radiusKm,
                        "Map radius in km (default: the farthest partner, up to the whole earth, 20015 km)");
    command->add_option("--sector", options->sector,
                        "Also draw the edges of the rose's sectors of S degrees (S divides 360; default: none)");
    command->callback([options, &exitCode] { exitCode = RunMap(*options); });
}

}  // namespace tarvonel::cli
