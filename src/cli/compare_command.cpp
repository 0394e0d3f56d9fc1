#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/compare_table.h"
#include "analysis/compare_tally.h"
#include "analysis/rose_table.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "picture_options.h"

namespace tarvonel::cli {

namespace {

struct CompareOptions : PictureOptions {
    std::string slot = std::to_string(kDefaultSlotMinutes);
    std::string sector;  // empty: no sector rows
};

int SlotOption(const std::string& text) {
    const std::string message = "The slot must be a whole number of minutes from 1 to 1440 (got " + text + ")";
    const int slot = WholeNumber(text, message);
    try {
        CheckSlotMinutes(slot);
    } catch (const AppError&) {
        UsageError(message);
    }
    return slot;
}

int RunCompare(const CompareOptions& options) {
    if (options.beacon.empty() && options.heard.empty()) UsageError("Give one of --heard A B and --beacon A B");
    const int slot = SlotOption(options.slot);
    const int sector = options.sector.empty() ? 0 : SectorOption(options.sector, false);
    const PictureFiles files = FilesOf(options);
    const SpotReading reading = PrepareReading(options, files);
    const ComparePairs pairs = CompareCalls(reading.inputs, reading.setup, slot);
    const std::vector<CompareRow> rows = BuildCompareRows(pairs, sector);
    if (pairs.Pairs() == 0) reading.setup.warn("no pair: " + NoPairText(pairs));
#if TARVONEL_PICTURES
    // The table is printed only once every picture is written, so a failure leaves
    // neither a partial picture nor a partial table.
    if (files.Any()) Drawing().writeCompare(files, pairs, sector == 0 ? kDefaultSectorDegrees : sector);
#endif
    std::cout << CompareTableCsv(rows) << CompareVerdict(pairs, rows.front()) << '\n'
              << FilterCommentLine(options) << std::flush;
    return kExitOk;
}

}  // namespace

void AddCompareCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<CompareOptions>();
    CLI::App* command = app.add_subcommand(
        "compare",
        "Is A louder than B? Pairs the spots of two calls that share a partner, a band and a time\n"
        "slot, and prints for all pairs and for each band the median of the differences A - B in\n"
        "dB with its 95% interval, as CSV on stdout, and a last line saying which is louder.\n"
        "--heard A B: two calls (or antennas) as heard by the same skimmers; --beacon A B: two\n"
        "skimmers on the same stations heard.\n"
#if TARVONEL_PICTURES
        "--png/--svg also draw the differences as a rose of bearings and per band.\n"
#endif
        "Example: tarvonel-cli compare 20170717.zip --heard DL1ABC DL2XYZ --grid JN97 --data ~/rbn");
#if TARVONEL_PICTURES
    options->smallestSize = defaults::kSmallestChart;
    AddPictureOptions(*command, *options, 2);
#else
    AddSpotOptions(*command, *options, 2);
#endif
    command->add_option("--slot", options->slot, "Minutes of a time slot, 1 to 1440")->capture_default_str();
    command->add_option("--sector", options->sector,
                        "Also a row per sector of S degrees of the partner's bearing (S divides 360)"
#if TARVONEL_PICTURES
                        ";\nthe picture's sectors (default 10)"
#endif
    );
    command->callback([options, &exitCode] { exitCode = RunCompare(*options); });
}

}  // namespace tarvonel::cli
