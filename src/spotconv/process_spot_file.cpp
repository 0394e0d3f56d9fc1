#include "process_spot_file.h"

#include <algorithm>
#include <utility>

#include "common/app_error.h"
#include "common/path_text.h"
#include "spotconv/convert_run.h"
#include "spotconv/converted_text.h"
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

    ConvertRequest request;
    request.files = {run.spotFile};
    request.call = run.beaconCall;
    request.side = run.side;
    request.refGrid = run.refGrid;
    request.dataFolder = run.dataFolder;
    request.skimList = &skimList;
    request.checkpoint = run.tempFile;
    const ConvertPlan plan = PlanConversion(request);
    if (!plan.errors.empty()) throw AppError(plan.errors.front().alone);
    for (const std::string& line : plan.skipped) reporter.Log(line);
    if (plan.inputs.empty()) {
        // An earlier output, said so above: nothing is read and nothing is written.
        reporter.Log("Done..");
        return {};
    }
    // An input that cannot be opened fails here, before the tables are loaded and
    // shown: the order of a run is the input, then the country table. (A zip was
    // opened to list it; a pipe is opened once only, by the reading itself.)
    const SpotInput& first = plan.inputs.front().input;
    std::error_code error;
    if (!first.InZip() && !std::filesystem::is_fifo(first.file, error)) OpenSpotInput(first);

    std::uintmax_t totalBytes = 0;
    for (const PlannedInput& planned : plan.inputs) totalBytes += planned.input.size;
    std::uintmax_t bytesBefore = 0;  // of the inputs read before the one being read
    std::uintmax_t lastSize = 0;

    RoadSetup setup;
    setup.filter = run.filter;
    setup.warn = [&](const std::string& text) { reporter.Warn(text); };
    setup.tablesLoaded = [&](const LineList&, const LineList& country) {
        reporter.ShowCount(Count::CountryLines, country.Count());
        reporter.ShowProgress(0);
    };
    // The inputs of one path are read one after another (one job), so the shared
    // checkpoint starts over with each and the bar moves forward only.
    const ConvertResult result = RunConversion(
        request, plan, setup, [&](std::size_t i, ReplacingFile& file, std::shared_ptr<CheckpointFile> checkpoint) {
            const std::uintmax_t size = plan.inputs[i].input.size;
            bytesBefore += std::exchange(lastSize, size);
            auto note = [&, size](std::size_t kept, std::uintmax_t bytesRead) {
                reporter.ShowCount(Count::Matches, kept);
                reporter.ShowProgress(ProgressPercent(bytesBefore + std::min(bytesRead, size), totalBytes));
            };
            return std::make_unique<AlsoSink>(file, std::move(checkpoint), note, also);
        });

    // The lines read, a failed input's too, so that a failure shows them. (Matches
    // keeps its last checkpoint's count after a failure.)
    std::size_t linesRead = 0;
    for (const InputOutcome& outcome : result.road.outcomes) {
        for (const std::string& warning : outcome.warnings) reporter.Warn(warning);
        linesRead += outcome.counts.linesRead;
    }
    reporter.ShowCount(Count::SpotLines, linesRead);
    // A zip is written whole or not at all: one failed member fails them all.
    const auto failure = std::find_if(result.road.outcomes.begin(), result.road.outcomes.end(),
                                      [](const InputOutcome& outcome) { return !outcome.error.empty(); });
    if (failure != result.road.outcomes.end()) {
        for (std::size_t i = 0; i < plan.inputs.size(); ++i) {
            if (result.fates[i] == InputFate::HeldBack) reporter.Log(HeldBackLine(plan.inputs[i].output));
        }
        throw AppError(failure->error);
    }
    if (!result.commitErrors.empty()) throw AppError(result.commitErrors.front().second);
    reporter.ShowCount(Count::Matches, result.road.total.kept);
    reporter.ShowProgress(100);
    reporter.Log("Done..");
    return plan.inputs.front().output;
}

}  // namespace tarvonel
