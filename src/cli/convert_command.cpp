/*
 * Converts spot files for one call from the command line. AddConvertCommand binds the parsed
 * options to RunConvert, which checks them and picks one of two paths: a single input without a
 * merge goes straight to ProcessSpotFile, and anything else goes to ConvertMany. There
 * PlanConversion settles the inputs and outputs, RunConversion does the work, and the outcomes are
 * reported afterwards in plan order. Errors are gathered along the way and decide the exit status
 * at the end.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/file_writer.h"
#include "common/path_text.h"
#include "common/text_rules.h"
#include "print_reporter.h"
#include "spot_options.h"
#include "spotconv/convert_run.h"
#include "spotconv/converted_text.h"
#include "spotconv/process_spot_file.h"
#include "terminal_progress.h"

namespace tarvonel::cli {

namespace {

struct ConvertOptions : SpotOptions {
    std::string merge;  // empty: an output beside each input
};

// Several inputs (or a merge): run in parallel, every error listed at the end.
int ConvertMany(const ConvertOptions& options, PrintReporter& reporter) {
    // Taken before planning, so the seconds in the summary cover planning as well as conversion.
    const auto started = std::chrono::steady_clock::now();
    ConvertRequest request;
    request.files = options.Files();
    request.call = options.Calls().front();
    request.side = options.TheSide();
    // The path is made absolute and its dots are resolved as text, without looking at the disk:
    // "out/../all.csv" typed in /home/u becomes /home/u/all.csv.
    if (!options.merge.empty()) request.merge = std::filesystem::absolute(PathFromText(options.merge)).lexically_normal();
    // The request holds just the files, call, side and merge target at this point. The grid, data
    // folder, jobs and skim list are filled in below, so planning must not come to depend on them.
    const ConvertPlan plan = PlanConversion(request);
    for (const std::string& line : plan.skipped) reporter.Log(line);
    // Filled in three steps that fix the order of the final list: inputs that could not be
    // planned, inputs that failed while converting, then errors from committing the outputs.
    std::vector<std::pair<std::string, std::string>> errors;
    for (const PlanError& error : plan.errors) errors.emplace_back(error.name, error.message);

    RoadSetup setup = options.Setup();
    request.refGrid = setup.refGrid;
    request.dataFolder = setup.dataFolder;
    request.jobs = setup.jobs;
    request.skimList = setup.skimList;
    // This callback and the progress one hold references to reporter and bar, so both objects must
    // live until RunConversion has returned.
    setup.warn = [&](const std::string& text) { reporter.Warn(text); };
    // One bar for all inputs, on stderr and only on a terminal.
    TerminalProgress bar("convert " + Counted(plan.inputs.size(), "input", "inputs"));
    setup.progress = [&](std::uintmax_t done, std::uintmax_t total) { bar.Update(done, total); };
    const ConvertResult result = RunConversion(
        request, plan, setup, [](std::size_t, ReplacingFile& file, std::shared_ptr<CheckpointFile> checkpoint) {
            return std::make_unique<ConvertedText>(file, std::move(checkpoint));
        });
    // The bar is closed before the report, so that its line on the terminal does not mix with the
    // log lines that follow.
    bar.Finish();

    std::size_t heldBackCount = 0;
    // The outcomes and fates run parallel to plan.inputs: index i means the same input in all
    // three.
    for (std::size_t i = 0; i < plan.inputs.size(); ++i) {
        const InputOutcome& outcome = result.road.outcomes[i];
        reporter.Log("File : " + plan.inputs[i].input.Name());
        for (const std::string& warning : outcome.warnings) reporter.Warn(warning);
        if (!outcome.error.empty()) {
            errors.emplace_back(plan.inputs[i].input.Name(), outcome.error);
        } else if (result.fates[i] == InputFate::HeldBack) {
            // Being held back is not an error in itself: it is counted apart and adds nothing to
            // the list that sets the exit status.
            reporter.Log(HeldBackLine(plan.inputs[i].output));
            ++heldBackCount;
        } else {
            reporter.Log("Done..");
        }
    }
    for (const auto& error : result.commitErrors) errors.push_back(error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char secondsText[32];
    std::snprintf(secondsText, sizeof secondsText, "%.1f", seconds);
    // The lines are those of the inputs read to their end: a failed input counts
    // among the failed, not as one of no lines.
    const ConversionCounts& total = result.road.total;
    // An input that failed in planning never got a fate, so the two groups are added. With one
    // planning error and three planned inputs of which one failed, the summary speaks of 4 inputs,
    // 2 failed.
    const std::size_t failedCount =
        plan.errors.size() + static_cast<std::size_t>(std::count(result.fates.begin(), result.fates.end(), InputFate::Failed));
    std::string summary = Counted(plan.errors.size() + plan.inputs.size(), "input", "inputs");
    if (failedCount > 0) summary += ", " + std::to_string(failedCount) + " failed";
    if (heldBackCount > 0) summary += ", " + std::to_string(heldBackCount) + " held back";
    reporter.Log(summary + ", " + std::to_string(total.linesRead) + " lines read, " + std::to_string(total.kept) +
                 " lines kept, " + std::to_string(total.bearings) + " bearings found, " + secondsText + " seconds");
    for (const auto& [name, message] : errors) std::cerr << name << ": " << WithFullStop(message) << '\n';
    // One error is enough for the failure status, even when other inputs were converted.
    return errors.empty() ? kExitOk : kExitFailure;
}

int RunConvert(const ConvertOptions& options) {
    CheckSpotOptions(options);
    PrintReporter reporter;
    // A merge goes through ConvertMany even for a single input, because the path below has no
    // merge target to pass on.
    if (options.spotFiles.size() > 1 || !options.merge.empty()) return ConvertMany(options, reporter);
    SpotRun run;
    run.spotFile = options.Files().front();
    run.beaconCall = options.Calls().front();
    run.refGrid = std::string(Trim(options.grid));
    run.dataFolder = PathFromText(options.dataFolder);
    // The checkpoint belongs to the working folder, not to the input's folder, so its place
    // changes with where the command is started.
    run.tempFile = std::filesystem::current_path() / "temp.txt";
    run.side = options.TheSide();
    run.filter = options.Setup().filter;
    LineList skimList(LineList::Order::Sorted);
    ProcessSpotFile(run, skimList, reporter);
    // No result is tested here: a failure in ProcessSpotFile has to leave as an exception to
    // change the exit status.
    return kExitOk;
}

}  // namespace

void AddConvertCommand(CLI::App& app, int& exitCode) {
    // The parser writes into this object after the function has returned, so the callback's copy
    // of the pointer keeps it alive. The exit code is held by reference and must outlive the
    // parse.
    auto options = std::make_shared<ConvertOptions>();
    CLI::App* command = app.add_subcommand(
        "convert",
        "Keep one call's spot lines, rewrite their dates to DD/MM/YYYY and append the bearing\n"
        "to the other station: with --beacon the skimmer's spots and the stations it heard, with\n"
        "--heard the spots of a station and the skimmers that heard it. The output goes beside\n"
        "each input as \"<name> <CALL>.csv\" (\"<name> <CALL> heard.csv\"); a zip gives one for each\n"
        ".csv inside it, as if that file stood beside the zip. One input checkpoints to temp.txt\n"
        "in the current folder; several run in parallel and each checkpoints beside its output.\n"
        "Example: tarvonel-cli convert 201707*.zip --beacon HA6PX --grid JN97 --data ~/rbn");
    AddSpotOptions(*command, *options);
    command->add_option("--merge", options->merge,
                        "Write the kept lines of all inputs, in the order given, into this one file instead")
        ->check(NonEmpty());
    command->callback([options, &exitCode] { exitCode = RunConvert(*options); });
}

}  // namespace tarvonel::cli
