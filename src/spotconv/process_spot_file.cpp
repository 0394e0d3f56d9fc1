#include "process_spot_file.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "common/app_error.h"
#include "common/path_text.h"
#include "spotconv/converted_text.h"
#include "spotconv/output_name.h"
#include "spotconv/spot_road.h"
#include "spotconv/write_targets.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

namespace {

// Bytes read as a whole percentage of the inputs' size, truncated toward zero.
int ProgressPercent(std::uintmax_t done, std::uintmax_t total) {
    if (total == 0) return 0;
    return static_cast<int>(static_cast<double>(std::min(done, total)) * 100.0 / static_cast<double>(total));
}

// The converted text, and every kept spot also handed to a second sink.
class AlsoSink : public ConvertedText {
public:
    AlsoSink(ReplacingFile& output, std::shared_ptr<CheckpointFile> checkpoint, CheckpointNote note, SpotSink* also)
        : ConvertedText(output, std::move(checkpoint), std::move(note)), also_(also) {}
    void Keep(const KeptSpot& spot) override {
        ConvertedText::Keep(spot);
        if (also_) also_->Keep(spot);
    }
    void Finish(const ConversionCounts& counts) override {
        ConvertedText::Finish(counts);
        if (also_) also_->Finish(counts);
    }

private:
    SpotSink* also_;
};

}  // namespace

std::string HeldBackLine(const std::filesystem::path& output) {
    return "Held back: " + PathText(output.filename()) + ", since another member of the zip failed";
}

std::filesystem::path ProcessSpotFile(const SpotRun& run, LineList& skimList, RunReporter& reporter, SpotSink* also) {
    reporter.ClearLog();
    skimList.Clear();
    LoadTableIfPresent(skimList, run.dataFolder / "skim.txt");
    reporter.ShowCount(Count::SkimLines, skimList.Count());
    if (run.spotFile.empty()) {
        reporter.Log("Done..");
        return {};
    }
    reporter.Log("File : " + PathText(run.spotFile));

    const std::vector<SpotInput> inputs = ExpandSpotInput(run.spotFile);
    // An input that cannot be opened fails here, before the tables are loaded and
    // shown: the order of a run is the input, then the country table. (A zip was
    // opened to list it; a pipe is opened once only, by the reading itself.)
    std::error_code error;
    if (!inputs.front().InZip() && !std::filesystem::is_fifo(inputs.front().file, error)) OpenSpotInput(inputs.front());
    std::vector<std::filesystem::path> outputs;
    std::map<std::filesystem::path, std::size_t> outputOwners;
    for (const SpotInput& input : inputs) {
        outputs.push_back(OutputFileName(input.asPath, run.beaconCall, run.side));
        // Members whose names differ only where the name rule writes "_" ("a:b.csv"
        // and "a_b.csv") would write one output twice.
        const auto [owner, fresh] = outputOwners.emplace(outputs.back(), outputs.size() - 1);
        if (!fresh) {
            throw AppError(input.Name() + ": it gives the same output name, \"" + PathText(outputs.back().filename()) +
                           "\", as " + inputs[owner->second].Name());
        }
    }
    std::vector<std::filesystem::path> targets = outputs;
    targets.push_back(run.tempFile);
    CheckWriteTargets(inputs, targets, run.dataFolder);
    const auto checkpoint = std::make_shared<CheckpointFile>(run.tempFile);

    std::uintmax_t totalBytes = 0;
    for (const SpotInput& input : inputs) totalBytes += input.size;
    std::uintmax_t bytesBefore = 0;  // of the inputs read before the one being read
    std::uintmax_t lastSize = 0;
    std::vector<std::optional<ReplacingFile>> files(inputs.size());

    RoadSetup setup;
    setup.query = SpotQuery{run.side, {run.beaconCall}, false};
    setup.refGrid = run.refGrid;
    setup.dataFolder = run.dataFolder;
    setup.skimList = &skimList;
    setup.filter = run.filter;
    setup.warn = [&](const std::string& text) { reporter.Warn(text); };
    setup.tablesLoaded = [&](const LineList&, const LineList& country) {
        reporter.ShowCount(Count::CountryLines, country.Count());
        reporter.ShowProgress(0);
    };
    const RoadResult result = ReadSpots(inputs, setup, [&](std::size_t i, const SpotInput& input) {
        files[i].emplace(outputs[i]);
        bytesBefore += std::exchange(lastSize, input.size);
        const std::uintmax_t size = input.size;
        auto note = [&, size](std::size_t kept, std::uintmax_t bytesRead) {
            reporter.ShowCount(Count::Matches, kept);
            reporter.ShowProgress(ProgressPercent(bytesBefore + std::min(bytesRead, size), totalBytes));
        };
        return std::make_unique<AlsoSink>(*files[i], checkpoint, note, also);
    });

    std::size_t linesRead = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const InputOutcome& outcome = result.outcomes[i];
        for (const std::string& warning : outcome.warnings) reporter.Warn(warning);
        linesRead += outcome.counts.linesRead;
    }
    reporter.ShowCount(Count::SpotLines, linesRead);
    // A zip is written whole or not at all: one failed member fails them all.
    const auto failure = std::find_if(result.outcomes.begin(), result.outcomes.end(),
                                      [](const InputOutcome& outcome) { return !outcome.error.empty(); });
    if (failure != result.outcomes.end()) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (result.outcomes[i].error.empty()) reporter.Log(HeldBackLine(outputs[i]));
        }
        throw AppError(failure->error);
    }
    for (std::optional<ReplacingFile>& file : files) file->Commit();
    reporter.ShowCount(Count::Matches, result.total.kept);
    reporter.ShowProgress(100);
    reporter.Log("Done..");
    return outputs.front();
}

}  // namespace tarvonel
