/*
 * Tabulates one call's spots by hour of day and bearing sector. RunHours checks the options, reads
 * the inputs into a tally, builds the table from it and takes the caption's time span and counts
 * from the same tally, so picture and CSV describe the same spots. Pictures are written first and
 * the CSV goes to stdout last.
 */
#include <iostream>
#include <memory>
#include <string>

#include "analysis/hours_table.h"
#include "analysis/span_caption.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "common/text_rules.h"
#include "picture_options.h"

namespace tarvonel::cli {

namespace {

struct HoursOptions : PictureOptions {
    // Kept as text, so that SectorOption can check what was typed and report it.
    std::string sector = std::to_string(kDefaultHoursSectorDegrees);
    bool byBand = false;
    bool coverage = false;
};

int RunHours(const HoursOptions& options) {
    // Converted before any input is read, so a bad sector is refused at once instead of after a
    // long read. A sector of 30 gives 360 / 30 = 12 sectors, thus up to 24 * 12 = 288 cells per
    // band.
    const int sector = SectorOption(options.sector, false);
    // Who listened is known only for a call heard: a beacon's own skimmer is the
    // only one listening for it.
    if (options.coverage && !options.beacon.empty()) {
        UsageError("--coverage needs --heard CALL: it counts the skimmers that listened for the call");
    }
    const PictureFiles files = FilesOf(options);
    const SpotReading reading = PrepareReading(options, files);
    // Coverage has to be chosen at reading time: it counts skimmers from all lines of the inputs,
    // which could not be recovered later from the call's own spots.
    const HoursTally tally = ReadHoursTally(reading.inputs, reading.setup, options.coverage);
    const HoursTable table = BuildHoursTable(tally, HoursChoice{sector, options.byBand, options.coverage});
    SpanCaption caption =
        MakeSpanCaption(options.Calls().front(), options.TheSide(), std::string(Trim(options.grid)), tally.FirstTime(),
                        tally.LastTime(), tally.Days(), tally.Spots());
    // The filters are named in the caption here and in the comment line after the CSV, so neither
    // output passes for the unfiltered spots.
    caption.filters = options.Filter().Description();
    // The table is printed only once every picture is written, so a failure leaves
    // neither a partial picture nor a partial table.
    if (files.Any()) Drawing().writeHours(files, table, caption);
    std::cout << HoursTableCsv(table) << FilterCommentLine(options) << std::flush;
    return kExitOk;
}

}  // namespace

void AddHoursCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<HoursOptions>();
    CLI::App* command = app.add_subcommand(
        "hours",
        "Hour of day against bearing: for each band (or all), UTC hour and sector of the partner's\n"
        "bearing, the spots, partners, days and median SNR of one call, as CSV on stdout;\n"
        "--png/--svg also draw it as a heat map. With --heard and --coverage, also how many\n"
        "(date, skimmer) pairs listened in each cell and the share of them that heard the call.\n"
        "Example: tarvonel-cli hours 201707*.zip --heard DL1ABC --grid JN97 --data ~/rbn --coverage");
    options->smallestSize = defaults::kSmallestChart;
    AddPictureOptions(*command, *options);
    command->add_option("--sector", options->sector, "Sector size in degrees; it must divide 360")
        ->capture_default_str();
    command->add_flag("--by-band", options->byBand, "One set of rows (and one panel) per band");
    command->add_flag("--coverage", options->coverage,
                      "With --heard: the skimmers listening in each cell, from every line of the inputs");
    command->callback([options, &exitCode] { exitCode = RunHours(*options); });
}

}  // namespace tarvonel::cli
