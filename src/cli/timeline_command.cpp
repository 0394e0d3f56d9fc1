/*
 * Adds the "timeline" subcommand and runs it. Parsing fills a TimelineOptions, and the callback
 * hands it to RunTimeline, which tallies the spots by time step, builds one table and writes it as
 * CSV to stdout. The same table goes to the picture files when some are asked for.
 */
#include <iostream>
#include <memory>
#include <string>

#include "analysis/span_caption.h"
#include "analysis/timeline_table.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/text_rules.h"
#include "picture_options.h"

namespace tarvonel::cli {

namespace {

struct TimelineOptions : PictureOptions {
    std::string step = std::to_string(kDefaultStepMinutes);
    bool byBand = false;
};

// --step MINUTES: 1 to 1440; a usage error otherwise.
int StepOption(const std::string& text) {
    // Built before parsing, because WholeNumber takes the same message as the range check below.
    const std::string message = "The step must be 1 to 1440 minutes (got " + text + ")";
    const int step = WholeNumber(text, message);
    if (step < 1 || step > kMinutesPerDay) UsageError(message);
    return step;
}

int RunTimeline(const TimelineOptions& options) {
    // Checked first, so a bad step is reported before any spot file is tallied.
    const int step = StepOption(options.step);
    const PictureFiles files = FilesOf(options);
    const SpotReading reading = PrepareReading(options, files);
    const TimelineTally tally = ReadTimelineTally(reading.inputs, reading.setup, step);
    try {
        CheckTimelineSteps(tally);
    } catch (const AppError& e) {
        // The step can be in range and still not suit the tally, which is known only after
        // reading; that failure is reported as a usage error too.
        UsageError(e.what());
    }
    const TimelineTable table = BuildTimelineTable(tally, options.byBand);
    SpanCaption caption =
        MakeSpanCaption(options.Calls().front(), options.TheSide(), std::string(Trim(options.grid)), tally.FirstTime(),
                        tally.LastTime(), tally.Days(), tally.Spots());
    caption.filters = options.Filter().Description();
    // Drawn before the table is written, so an exception from drawing leaves no CSV rows on
    // stdout.
    if (files.Any()) Drawing().writeTimeline(files, table, caption);
    WriteTimelineCsv(std::cout, table);
    std::cout << FilterCommentLine(options) << std::flush;
    return kExitOk;
}

}  // namespace

void AddTimelineCommand(CLI::App& app, int& exitCode) {
    // Shared with the callback, which runs during parsing, after this function has returned; the
    // parser also keeps references to these fields. exitCode is held by reference and must live as
    // long.
    auto options = std::make_shared<TimelineOptions>();
    CLI::App* command = app.add_subcommand(
        "timeline",
        "How one call did over the days: for each band (or all) and each step of time, aligned to\n"
        "midnight UTC, the spots, partners, median and highest SNR, as CSV on stdout; steps without\n"
        "a spot are there with 0 spots. --png/--svg also draw it.\n"
        "Example: tarvonel-cli timeline 201707*.zip --beacon HA6PX --step 30 --by-band --png timeline.png");
    options->smallestSize = defaults::kSmallestChart;
    AddPictureOptions(*command, *options);
    command->add_option("--step", options->step, "Step in minutes, 1 to 1440, aligned to midnight UTC")
        ->capture_default_str();
    command->add_flag("--by-band", options->byBand, "One timeline per band");
    command->callback([options, &exitCode] { exitCode = RunTimeline(*options); });
}

}  // namespace tarvonel::cli
