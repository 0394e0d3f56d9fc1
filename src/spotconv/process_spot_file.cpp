#include "process_spot_file.h"

#include "common/path_text.h"
#include "spotconv/bearing_index.h"
#include "spotconv/converted_text.h"
#include "spotconv/output_name.h"
#include "spotconv/spot_conversion.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

namespace {

// Bytes read as a whole percentage of the input's size, truncated toward zero.
int ProgressPercent(std::size_t done, std::uintmax_t total) {
    if (total == 0) return 0;
    return static_cast<int>(static_cast<double>(std::min<std::uintmax_t>(done, total)) * 100.0 /
                            static_cast<double>(total));
}

}  // namespace

std::filesystem::path ProcessSpotFile(const SpotRun& run, LineList& skimList, RunReporter& reporter,
                                      const std::function<void(const KeptSpot&)>& onKept) {
    reporter.ClearLog();
    skimList.Clear();
    LoadTableIfPresent(skimList, run.dataFolder / "skim.txt");
    reporter.ShowCount(Count::SkimLines, skimList.Count());
    if (run.spotFile.empty()) {
        reporter.Log("Done..");
        return {};
    }
    reporter.Log("File : " + PathText(run.spotFile));
    if (const std::string warning = NoBearingsWarning(run.dataFolder); !warning.empty()) reporter.Warn(warning);

    const std::vector<SpotInput> inputs = ExpandSpotInput(run.spotFile);
    std::vector<std::filesystem::path> outputs;
    for (const SpotInput& input : inputs) {
        outputs.push_back(OutputFileName(input.asPath, run.beaconCall));
        CheckNotOverInput(input, run.tempFile);
        CheckNotOverInput(input, outputs.back());
    }
    const auto checkpoint = std::make_shared<CheckpointFile>(run.tempFile);
    // The first input is read (or inflated) and searched while the country table loads.
    std::unique_ptr<BeaconLineFinder> finder = StartFinding(inputs.front(), run.beaconCall);

    LineList countryList(LineList::Order::Sorted);
    LoadTableIfPresent(countryList, run.dataFolder / "ctybasic.txt");
    reporter.ShowCount(Count::CountryLines, countryList.Count());
    reporter.ShowProgress(0);
    BearingIndex bearings(run.beaconCall, run.refGrid, skimList, countryList);

    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const SpotInput& input = inputs[i];
        const std::uintmax_t size = input.size;
        ConvertedText text(checkpoint, outputs[i], [&](std::size_t kept, std::uintmax_t bytesRead) {
            reporter.ShowCount(Count::Matches, kept);
            reporter.ShowProgress(ProgressPercent(bytesRead, size));
        });
        if (!finder) finder = StartFinding(input, run.beaconCall);
        const ConversionCounts counts = ConvertSpotText(*finder, bearings, [&](const KeptSpot& spot) {
            text.Keep(spot);
            if (onKept) onKept(spot);
        });
        reporter.ShowCount(Count::SpotLines, counts.linesRead);
        if (const std::string warning = NulWarning(finder->NulLine(), input.Name()); !warning.empty()) {
            reporter.Warn(warning);
        }
        finder.reset();
        text.Finish(counts);
        reporter.ShowCount(Count::Matches, counts.kept);
    }
    reporter.ShowProgress(100);
    reporter.Log("Done..");
    return outputs.front();
}

}  // namespace tarvonel
