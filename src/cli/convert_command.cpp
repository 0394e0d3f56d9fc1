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
#include "spotconv/converted_text.h"
#include "spotconv/output_name.h"
#include "spotconv/process_spot_file.h"
#include "spotconv/write_targets.h"
#include "terminal_progress.h"

namespace tarvonel::cli {

namespace {

struct ConvertOptions : SpotOptions {
    std::string merge;  // empty: an output beside each input
};

// One input of a run over several: what it reads, where its lines go and where its
// checkpoint stands.
struct PlannedInput {
    SpotInput input;
    std::filesystem::path output;
    std::filesystem::path checkpoint;
};

// Where the checkpoint of one of several inputs goes: beside the file it protects,
// named after it ("20170717 HA6PX.csv" -> "20170717 HA6PX.temp.txt"; a merge
// "2017-07.csv" -> "2017-07.20170717.temp.txt"), so no two runs share one, however
// many run at once, and an input folder that cannot be written stops nothing.
// Inputs of one run never share one: a merge of two days of one name from
// different folders (a/day.zip, b/day.zip) gives the second
// "2017-07.20170717.2.temp.txt". `taken` holds the run's names so far.
std::filesystem::path CheckpointFor(const PlannedInput& plan, const std::optional<std::filesystem::path>& merge,
                                    std::set<std::filesystem::path>& taken) {
    const std::filesystem::path& beside = merge ? *merge : plan.output;
    std::filesystem::path stem = beside.stem();
    if (merge) stem += "." + PathText(plan.input.asPath.stem());
    for (int copy = 1;; ++copy) {
        std::filesystem::path name = stem;
        if (copy > 1) name += "." + std::to_string(copy);
        name += ".temp.txt";
        if (taken.insert(beside.parent_path() / name).second) return beside.parent_path() / name;
    }
}

// What a run over several inputs plans before it reads anything.
struct ConvertPlan {
    std::vector<PlannedInput> inputs;
    std::vector<std::pair<std::string, std::string>> errors;  // name, message
};

ConvertPlan PlanInputs(const ConvertOptions& options, const std::optional<std::filesystem::path>& merge,
                       PrintReporter& reporter) {
    ConvertPlan plan;
    std::map<std::filesystem::path, std::string> outputOwners;
    std::set<std::filesystem::path> checkpoints;
    const std::string& call = options.Calls().front();
    for (const std::filesystem::path& path : options.Files()) {
        // A path is planned whole or not at all: a zip is written whole or not at
        // all, so one member refused refuses its zip.
        std::vector<PlannedInput> planned;
        std::vector<std::filesystem::path> owned;
        try {
            for (SpotInput& input : ExpandSpotInput(path)) {
                if (IsConvertedFor(input, call)) {
                    reporter.Log("Skipped " + input.Name() + ": already converted for " + call);
                    continue;
                }
                planned.push_back(PlannedInput{input, OutputFileName(input.asPath, call, options.TheSide()), {}});
                PlannedInput& plannedInput = planned.back();
                plannedInput.checkpoint = CheckpointFor(plannedInput, merge, checkpoints);
                // Two inputs of one name (20170717.csv and 20170717.zip) would share an
                // output and a checkpoint: the later one is refused.
                const auto [owner, fresh] = outputOwners.emplace(plannedInput.output, input.Name());
                if (!fresh) {
                    throw AppError("it gives the same output name, \"" + PathText(plannedInput.output.filename()) +
                                   "\", as " + owner->second);
                }
                owned.push_back(plannedInput.output);
            }
        } catch (const AppError& e) {
            for (const std::filesystem::path& output : owned) outputOwners.erase(output);
            plan.errors.emplace_back(PathText(path), e.what());
            continue;
        }
        for (PlannedInput& plannedInput : planned) plan.inputs.push_back(std::move(plannedInput));
    }
    return plan;
}

// The zip (or csv file) an input comes from: outputs of one zip are written together
// or not at all.
bool SameSource(const SpotInput& a, const SpotInput& b) { return a.file == b.file; }

// Several inputs (or a merge): run in parallel, every error listed at the end.
int ConvertMany(const ConvertOptions& options, PrintReporter& reporter) {
    const auto started = std::chrono::steady_clock::now();
    const std::optional<std::filesystem::path> merge =
        options.merge.empty() ? std::nullopt
                              : std::optional(std::filesystem::absolute(PathFromText(options.merge)).lexically_normal());
    ConvertPlan plan = PlanInputs(options, merge, reporter);
    auto& errors = plan.errors;

    std::vector<std::filesystem::path> targets;
    if (merge) targets.push_back(*merge);
    for (const PlannedInput& planned : plan.inputs) {
        if (!merge) targets.push_back(planned.output);
        targets.push_back(planned.checkpoint);
    }
    std::vector<SpotInput> inputs;
    for (const PlannedInput& planned : plan.inputs) inputs.push_back(planned.input);
    CheckWriteTargets(inputs, targets, PathFromText(options.dataFolder));
    // Each input's lines stream to a file of their own: its output, or its part of
    // the merge, which is joined in the order given once every input is read.
    std::vector<std::optional<ReplacingFile>> files(inputs.size());
    std::vector<std::shared_ptr<CheckpointFile>> checkpoints(inputs.size());
    RoadSetup setup = options.Setup();
    setup.warn = [&](const std::string& text) { reporter.Warn(text); };
    // One bar for all inputs, on stderr and only on a terminal.
    TerminalProgress bar("convert " + Counted(inputs.size(), "input", "inputs"));
    setup.progress = [&](std::uintmax_t done, std::uintmax_t total) { bar.Update(done, total); };
    const RoadResult result = ReadSpots(inputs, setup, [&](std::size_t i, const SpotInput&) {
        checkpoints[i] = std::make_shared<CheckpointFile>(plan.inputs[i].checkpoint);
        files[i].emplace(merge ? *merge : plan.inputs[i].output);
        return std::make_unique<ConvertedText>(*files[i], checkpoints[i]);
    });
    bar.Finish();

    std::vector<bool> failed(inputs.size(), false);
    for (std::size_t i = 0; i < inputs.size(); ++i) failed[i] = !result.outcomes[i].error.empty();
    // A zip is written whole or not at all: a failed member holds back the others.
    // (A merge is written only when nothing failed, which its own line says.)
    std::vector<bool> heldBack(inputs.size(), false);
    for (std::size_t i = 0; i < inputs.size() && !merge; ++i) {
        for (std::size_t j = 0; j < inputs.size() && !failed[i] && !heldBack[i]; ++j) {
            if (failed[j] && SameSource(inputs[i], inputs[j])) heldBack[i] = true;
        }
    }
    const std::size_t failedBefore = errors.size();  // the paths that could not be planned
    std::size_t heldBackCount = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        reporter.Log("File : " + inputs[i].Name());
        for (const std::string& warning : result.outcomes[i].warnings) reporter.Warn(warning);
        if (failed[i]) {
            errors.emplace_back(inputs[i].Name(), result.outcomes[i].error);
        } else if (heldBack[i]) {
            reporter.Log(HeldBackLine(plan.inputs[i].output));
            ++heldBackCount;
        } else {
            reporter.Log("Done..");
        }
    }
    auto done = [&](std::size_t i) {
        if (checkpoints[i]) checkpoints[i]->Remove();
        checkpoints[i].reset();
    };
    if (merge) {
        // Only a merge of every input takes the earlier file's place.
        if (!errors.empty()) {
            errors.emplace_back(PathText(*merge), "not written, since " +
                                                      Counted(errors.size(), "input", "inputs") + " failed");
        } else {
            try {
                ReplacingFile joined(*merge);
                for (std::optional<ReplacingFile>& part : files) {
                    CopyFileInto(part->TempPath(), joined);
                    part.reset();
                }
                joined.Commit();
                for (std::size_t i = 0; i < inputs.size(); ++i) done(i);
            } catch (const AppError& e) {
                errors.emplace_back(PathText(*merge), e.what());
            }
        }
    } else {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (failed[i] || heldBack[i]) continue;
            try {
                files[i]->Commit();
                done(i);
            } catch (const AppError& e) {
                errors.emplace_back(inputs[i].Name(), e.what());
                failed[i] = true;  // read, but its output could not be written
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char secondsText[32];
    std::snprintf(secondsText, sizeof secondsText, "%.1f", seconds);
    // The lines are those of the inputs read to their end: a failed input counts
    // among the failed, not as one of no lines.
    const ConversionCounts& total = result.total;
    const std::size_t failedCount = failedBefore + static_cast<std::size_t>(std::count(failed.begin(), failed.end(), true));
    std::string summary = Counted(failedBefore + inputs.size(), "input", "inputs");
    if (failedCount > 0) summary += ", " + std::to_string(failedCount) + " failed";
    if (heldBackCount > 0) summary += ", " + std::to_string(heldBackCount) + " held back";
    reporter.Log(summary + ", " + std::to_string(total.linesRead) + " lines read, " + std::to_string(total.kept) +
                 " lines kept, " + std::to_string(total.bearings) + " bearings found, " + secondsText + " seconds");
    for (const auto& [name, message] : errors) std::cerr << name << ": " << WithFullStop(message) << '\n';
    return errors.empty() ? kExitOk : kExitFailure;
}

int RunConvert(const ConvertOptions& options) {
    CheckSpotOptions(options);
    PrintReporter reporter;
    if (options.spotFiles.size() > 1 || !options.merge.empty()) return ConvertMany(options, reporter);
    SpotRun run;
    run.spotFile = options.Files().front();
    run.beaconCall = options.Calls().front();
    run.refGrid = std::string(Trim(options.grid));
    run.dataFolder = PathFromText(options.dataFolder);
    run.tempFile = std::filesystem::current_path() / "temp.txt";
    run.side = options.TheSide();
    run.filter = options.Setup().filter;
    LineList skimList(LineList::Order::Sorted);
    ProcessSpotFile(run, skimList, reporter);
    return kExitOk;
}

}  // namespace

void AddConvertCommand(CLI::App& app, int& exitCode) {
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
