/*
 * Registers the compare subcommand and runs it in one of two modes: two calls paired by time slot,
 * or one call whose antennas took turns, chosen by whether --turns was given. RunCompare first
 * checks what was typed, then prepares the reading, builds the pairs, sends warnings and prints
 * the table. Both modes yield the same ComparePairs, so the rows, verdicts and pictures need no
 * second version. Faults in the options become usage errors, while errors from the reading pass
 * through.
 */
#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/compare_table.h"
#include "analysis/compare_tally.h"
#include "analysis/rose_table.h"
#include "analysis/turn_tally.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/utc_time.h"
#include "picture_options.h"

namespace tarvonel::cli {

namespace {

// The numbers stay text until RunCompare, so that an error can quote what was typed and an empty
// text can mean the option was left out.
struct CompareOptions : PictureOptions {
    std::string slot = std::to_string(kDefaultSlotMinutes);
    std::string sector;  // empty: no sector rows
    // One call in turns: its antennas A and B.
    std::string turns;   // empty: two calls
    std::string first;
    std::string start, end;
    std::string names;
    bool force = false;
    bool perSkimmer = false;
};

// "YYYY-MM-DD HH:MM" UTC, or a usage error naming the option.
std::int64_t MinuteOption(const std::string& text, const std::string& option) {
    const std::optional<std::int64_t> time = TurnTime(text);
    if (!time) UsageError(option + " must be a UTC time YYYY-MM-DD HH:MM (got " + text + ")");
    return *time;
}

// --names, or a usage error.
std::array<std::string, 2> NamesOption(const std::string& text) {
    const std::optional<std::array<std::string, 2>> names = AntennaNames(text);
    if (!names) UsageError("--names must be two different names, A's and B's, split by a comma (got " + text + ")");
    return *names;
}

// The plan of --turns, --first, --start and --end, checked; a turn under the
// re-spot time is refused unless --force, and then only warned of.
TurnPlan TurnOptions(const CompareOptions& options) {
    TurnPlan plan;
    // Built before parsing, since it serves both text that is no number and a number out of range.
    const std::string message = "The turn must be a whole number of minutes from 1 to 1440 (got " + options.turns + ")";
    plan.minutes = WholeNumber(options.turns, message);
    // The range rule stays in CheckTurnMinutes; its error is caught only to make it a usage error.
    try {
        CheckTurnMinutes(plan.minutes);
    } catch (const AppError&) {
        UsageError(message);
    }
    if (options.first != "A" && options.first != "B") {
        UsageError("--first must be A or B: the antenna of the first turn (got " + options.first + ")");
    }
    plan.firstIsA = options.first == "A";
    if (!options.start.empty()) plan.start = MinuteOption(options.start, "--start");
    if (!options.end.empty()) plan.end = MinuteOption(options.end, "--end");
    // An end equal to the start is refused too, as no spot could fall between them. Without
    // --start this can't be checked here, because the start is then known only from the spots.
    if (plan.start && plan.end && *plan.end <= *plan.start) UsageError("--end must come after --start");
    // With --turns 5 the text is not empty, so the command stops here unless --force is given;
    // with 10 it is empty and --force makes no difference.
    if (const std::string shortTurns = ShortTurnText(plan.minutes); !shortTurns.empty() && !options.force) {
        UsageError("Refused: " + shortTurns + ". Give --force to compare them all the same");
    }
    return plan;
}

// Two calls, or one with --turns: CLI11 takes one or two for the side, the count
// is checked here, in CLI11's words where it would have said it.
void CheckCallCount(const CompareOptions& options) {
    // A count of two without --turns and one with it pass; the option itself has already limited
    // the count to one or two.
    const std::size_t count = options.Calls().size();
    // RunCompare has made sure that at least one side is given, so an empty --heard means
    // --beacon.
    const std::string side = options.heard.empty() ? "--beacon" : "--heard";
    if (options.turns.empty() && count == 1) UsageError(side + ": At least 2 required but received 1");
    if (!options.turns.empty() && count == 2) {
        UsageError("--turns compares one call's two antennas: give one call, " + side + " CALL");
    }
}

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
    // The checks from here to the sector come before PrepareReading, so a mistyped option is
    // reported before any input is read.
    if (options.beacon.empty() && options.heard.empty()) UsageError("Give one of --heard A B and --beacon A B");
    CheckCallCount(options);
    const bool inTurns = !options.turns.empty();
    // Checked in both modes but used only for two calls; with --turns the default text stands here
    // and passes.
    const int slot = SlotOption(options.slot);
    const std::optional<TurnPlan> plan = inTurns ? std::optional(TurnOptions(options)) : std::nullopt;
    // Without --names the text is empty and gives the two default names, so two calls pass here as
    // well.
    const std::array<std::string, 2> names = NamesOption(options.names);
    // 0 stands for no sector rows; the picture then falls back to its own default width.
    const int sector = options.sector.empty() ? 0 : SectorOption(options.sector, false);
    const PictureFiles files = FilesOf(options);
    const SpotReading reading = PrepareReading(options, files);
    // Waits until now because the warning goes through the setup that PrepareReading returns.
    // Turns this short get here only with --force.
    if (plan && plan->minutes < kRespotMinutes) reading.setup.warn(ShortTurnText(plan->minutes));
    ComparePairs pairs = plan ? CompareTurns(reading.inputs, reading.setup, *plan, names)
                              : CompareCalls(reading.inputs, reading.setup, slot);
    pairs.filters = options.Filter().Description();
    const std::vector<CompareRow> rows = BuildCompareRows(pairs, sector);
    // No pair is a warning, not a failure: the table is still printed and the exit status is 0.
    if (pairs.Pairs() == 0) reading.setup.warn("no pair: " + NoPairText(pairs));
    for (const std::string& warning : DominanceWarnings(pairs)) reading.setup.warn(warning);
#if TARVONEL_PICTURES
    // The table is printed only once every picture is written, so a failure leaves
    // neither a partial picture nor a partial table.
    if (files.Any()) Drawing().writeCompare(files, pairs, sector == 0 ? kDefaultSectorDegrees : sector);
#endif
    // --per-skimmer replaces the table of rows; the verdicts and the filter line follow either
    // one.
    std::cout << (options.perSkimmer ? PartnerTableCsv(pairs) : CompareTableCsv(rows, pairs.side))
              << CompareVerdicts(pairs) << FilterCommentLine(options) << std::flush;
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
        "--heard CALL --turns MINUTES --first A|B: one station that sends with antenna A for\n"
        "MINUTES, then B, and so on; a pair is a skimmer's spot in an A turn and its spot on the\n"
        "same band in the B turn after it.\n"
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
    // Widens the two calls asked for above to one or two, so that --turns can take a single call.
    // The parser can't tie the count to another option, so CheckCallCount does.
    for (const char* side : {"--heard", "--beacon"}) command->get_option(side)->expected(1, 2);
    auto* slot = command->add_option("--slot", options->slot, "Minutes of a time slot, 1 to 1440")->capture_default_str();
    auto* turns = command->add_option("--turns", options->turns,
                                      "One call, two antennas in turns of MINUTES (10 or more; below, with --force)");
    // An empty value is refused because RunCompare would read it as no turns and compare two
    // calls. A slot has no meaning in turns, so giving both options is an error.
    turns->type_name("MINUTES")->check(NonEmpty())->excludes(slot);
    command->add_option("--first", options->first, "The antenna of the first turn, A or B")->needs(turns);
    // Together with the line above this ties the two both ways: neither --turns nor --first is
    // accepted alone, so the first antenna is never assumed.
    turns->needs(command->get_option("--first"));
    command->add_option("--start", options->start,
                        "The first turn's start, \"YYYY-MM-DD HH:MM\" UTC (default: the first spot's turn, in\n"
                        "whole turns from midnight UTC)")
        ->needs(turns);
    command->add_option("--end", options->end, "The end of the last turn, \"YYYY-MM-DD HH:MM\" UTC (a spot at it is out)")
        ->needs(turns);
    command->add_option("--names", options->names, "The antennas' names, \"A,B\" (default: antenna A, antenna B)")
        ->needs(turns);
    // Like the other options of the turns, it is refused without --turns, not silently ignored.
    command->add_flag("--force", options->force, "Compare turns shorter than 10 minutes all the same")->needs(turns);
    command->add_flag("--per-skimmer", options->perSkimmer,
                      "Print one row per skimmer (station heard with --beacon): pairs, median, interval");
    command->add_option("--sector", options->sector,
                        "Also a row per sector of S degrees of the partner's bearing (S divides 360)"
#if TARVONEL_PICTURES
                        ";\nthe picture's sectors (default 10)"
#endif
    );
    // The pointer is copied into the callback, which keeps the options alive until parsing is
    // done; exitCode is held by reference and must outlive the parse.
    command->callback([options, &exitCode] { exitCode = RunCompare(*options); });
}

}  // namespace tarvonel::cli
