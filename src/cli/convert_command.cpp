#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/file_writer.h"
#include "common/path_text.h"
#include "common/text_rules.h"
#include "print_reporter.h"
#include "spotconv/converted_text.h"
#include "spotconv/output_name.h"
#include "spotconv/process_spot_file.h"
#include "spotconv/spot_conversion.h"
#include "terminal_progress.h"

namespace tarvonel::cli {

namespace {

struct ConvertOptions {
    std::vector<std::string> spotFiles;
    std::string beacon;
    std::string grid;
    std::string dataFolder;
    unsigned jobs = 0;  // 0: one per core
    std::string merge;  // empty: an output beside each input
};

// Where the checkpoint of one of several inputs goes: beside its output, named
// after it ("20170717 HA6PX.csv" -> "20170717 HA6PX.temp.txt"), so no two runs
// share one, however many run at once.
std::filesystem::path CheckpointBeside(const std::filesystem::path& output) {
    std::filesystem::path checkpoint = output;
    checkpoint.replace_extension(".temp.txt");
    return checkpoint;
}

std::filesystem::path FullPath(const std::string& name) { return std::filesystem::absolute(PathFromText(name)).lexically_normal(); }

void RequireDataFolder(const std::string& dataFolder) {
    std::error_code error;
    if (!std::filesystem::is_directory(PathFromText(dataFolder), error)) {
        throw AppError("The data folder \"" + dataFolder + "\" is not a folder");
    }
}

// One input of a run over several: what it converts and where its lines go.
struct PlannedInput {
    SpotInput input;
    std::filesystem::path output;
    std::filesystem::path checkpoint;
};

std::string Plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Several inputs (or a merge): run in parallel, every error listed at the end.
int ConvertMany(const ConvertOptions& options, PrintReporter& reporter) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::pair<std::string, std::string>> errors;  // name, message
    std::vector<PlannedInput> planned;
    std::map<std::filesystem::path, std::string> outputOwners;
    const std::optional<std::filesystem::path> merge =
        options.merge.empty() ? std::nullopt : std::optional(FullPath(options.merge));

    for (const std::string& name : options.spotFiles) {
        const std::filesystem::path path = FullPath(name);
        try {
            for (SpotInput& input : ExpandSpotInput(path)) {
                if (IsConvertedFor(input, options.beacon)) {
                    reporter.Log("Skipped " + input.Name() + ": already converted for " + options.beacon);
                    continue;
                }
                PlannedInput plan{input, OutputFileName(input.asPath, options.beacon), {}};
                plan.checkpoint = CheckpointBeside(plan.output);
                CheckNotOverInput(input, plan.checkpoint);
                CheckNotOverInput(input, merge ? *merge : plan.output);
                // Two inputs of one name (20170717.csv and 20170717.zip) would share an
                // output and a checkpoint: the later one is refused.
                const auto [owner, fresh] = outputOwners.emplace(plan.output, input.Name());
                if (!fresh) {
                    throw AppError("it gives the same output name, \"" + PathText(plan.output.filename()) +
                                   "\", as " + owner->second);
                }
                planned.push_back(std::move(plan));
            }
        } catch (const AppError& e) {
            errors.emplace_back(PathText(path), e.what());
        }
    }

    const ConversionSetup setup{options.beacon, std::string(Trim(options.grid)), PathFromText(options.dataFolder)};

    std::vector<SpotInput> inputs;
    for (const PlannedInput& plan : planned) inputs.push_back(plan.input);
    std::vector<ConvertedText*> texts(inputs.size(), nullptr);
    std::vector<std::string> merged(inputs.size());
    auto makeSink = [&](std::size_t i, const SpotInput&) -> std::unique_ptr<SpotSink> {
        auto checkpoint = std::make_shared<CheckpointFile>(planned[i].checkpoint);
        if (merge) {
            // The merge keeps each input's text until all are done, to join them in order.
            struct MergePart : ConvertedText {
                std::string& into;
                MergePart(std::shared_ptr<CheckpointFile> c, std::string& i) : ConvertedText(std::move(c), {}), into(i) {}
                void Finish(const ConversionCounts&) override { into = std::move(Text()); }
            };
            return std::make_unique<MergePart>(std::move(checkpoint), merged[i]);
        }
        return std::make_unique<ConvertedText>(std::move(checkpoint), planned[i].output);
    };
    const unsigned jobs = options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    // One bar for all inputs, on stderr and only on a terminal.
    TerminalProgress bar("convert " + Plural(inputs.size(), "input"));
    const std::vector<InputOutcome> outcomes = ConvertSpotInputs(
        inputs, setup, jobs, makeSink, [&](std::uintmax_t done, std::uintmax_t total) { bar.Update(done, total); });
    bar.Finish();

    ConversionCounts total;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        reporter.Log("File : " + inputs[i].Name());
        for (const std::string& warning : outcomes[i].warnings) reporter.Warn(warning);
        if (!outcomes[i].error.empty()) {
            errors.emplace_back(inputs[i].Name(), outcomes[i].error);
            continue;
        }
        total += outcomes[i].counts;
        reporter.Log("Done..");
    }
    if (merge) {
        std::string text;
        for (const std::string& part : merged) text += part;
        try {
            WriteFileReplacing(*merge, text);
        } catch (const AppError& e) {
            errors.emplace_back(PathText(*merge), e.what());
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char secondsText[32];
    std::snprintf(secondsText, sizeof secondsText, "%.1f", seconds);
    reporter.Log(Plural(inputs.size(), "input") + ", " + std::to_string(total.linesRead) + " lines read, " +
                 std::to_string(total.kept) + " lines kept, " + std::to_string(total.bearings) +
                 " bearings found, " + secondsText + " seconds");
    for (const auto& [name, message] : errors) std::cerr << name << ": " << WithFullStop(message) << '\n';
    return errors.empty() ? kExitOk : kExitFailure;
}

int RunConvert(const ConvertOptions& options) {
    RequireDataFolder(options.dataFolder);
    PrintReporter reporter;
    if (options.spotFiles.size() > 1 || !options.merge.empty()) {
        if (const std::string warning = NoBearingsWarning(PathFromText(options.dataFolder)); !warning.empty()) reporter.Warn(warning);
        return ConvertMany(options, reporter);
    }
    SpotRun run;
    run.spotFile = FullPath(options.spotFiles.front());
    run.beaconCall = options.beacon;
    run.refGrid = std::string(Trim(options.grid));
    run.dataFolder = PathFromText(options.dataFolder);
    run.tempFile = std::filesystem::current_path() / "temp.txt";
    LineList skimList(LineList::Order::Sorted);
    ProcessSpotFile(run, skimList, reporter);
    return kExitOk;
}

}  // namespace

void AddConvertCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<ConvertOptions>();
    CLI::App* command = app.add_subcommand(
        "convert",
        "Keep one beacon's spot lines, rewrite their dates to DD/MM/YYYY and append the bearing\n"
        "to the other station. The output goes beside each input as \"<name> <CALL>.csv\"; a zip\n"
        "gives one for each .csv inside it, as if that file stood beside the zip. One input\n"
        "checkpoints to temp.txt in the current folder; several run in parallel and each\n"
        "checkpoints beside its output as \"<name> <CALL>.temp.txt\".\n"
        "Example: tarvonel-cli convert 201707*.zip --beacon HA6PX --grid JN97 --data ~/rbn");
    command->add_option("SPOTFILE", options->spotFiles, "RBN spot CSV file(s) or daily zip(s)")->required();
    command->add_option("--beacon", options->beacon, "Beacon call, used exactly as given (e.g. --beacon QZ7RLM)")
        ->required();
    AddGridOption(*command, options->grid);
    AddDataOption(*command, options->dataFolder);
    command->add_option("--jobs", options->jobs, "Inputs converted at once (default: one per core)")
        ->check(CLI::PositiveNumber);
    command->add_option("--merge", options->merge,
                        "Write the kept lines of all inputs, in the order given, into this one file instead");
    command->callback([options, &exitCode] { exitCode = RunConvert(*options); });
}

}  // namespace tarvonel::cli
