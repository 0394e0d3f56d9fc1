#include "process_spot_file.h"

#include "common/file_line_reader.h"
#include "common/file_writer.h"
#include "common/path_text.h"
#include "spotconv/bearing_index.h"
#include "spotconv/date_rewrite.h"
#include "spotconv/output_name.h"

namespace tarvonel {

namespace {

constexpr std::size_t kCheckpointEvery = 10;

// Field 1 equals the beacon call, exactly. Field 1 never holds a comma, so a call
// with one matches no line.
bool IsBeaconLine(std::string_view line, std::string_view beaconCall) {
    if (beaconCall.find(',') != std::string_view::npos) return false;
    return line.substr(0, beaconCall.size()) == beaconCall &&
           (line.size() == beaconCall.size() || line[beaconCall.size()] == ',');
}

// Position i of N lines as a whole percentage, truncated toward zero.
int ProgressPercent(std::size_t i, std::size_t total) {
    return static_cast<int>(static_cast<double>(i) * 100.0 / static_cast<double>(total));
}

void LoadIfPresent(LineList& list, const std::filesystem::path& path) {
    if (std::filesystem::exists(path)) list.LoadFromFile(path);
}

}  // namespace

std::filesystem::path ProcessSpotFile(const SpotRun& run, LineList& skimList, RunReporter& reporter) {
    reporter.ClearLog();
    skimList.Clear();
    LoadIfPresent(skimList, run.dataFolder / "skim.txt");
    reporter.ShowCount(Count::SkimLines, skimList.Count());
    if (run.spotFile.empty()) {
        reporter.Log("Done..");
        return {};
    }
    reporter.Log("File : " + PathText(run.spotFile));

    // A first fast pass gives the line count the progress needs; the spot file is
    // then streamed, never held whole.
    const std::size_t total = CountFileLines(run.spotFile);
    reporter.ShowCount(Count::SpotLines, total);
    LineList countryList(LineList::Order::Sorted);
    LoadIfPresent(countryList, run.dataFolder / "ctybasic.txt");
    reporter.ShowCount(Count::CountryLines, countryList.Count());
    reporter.ShowProgress(0);

    BearingIndex bearings(run.beaconCall, run.refGrid, skimList, countryList);
    GrowingFile checkpoint(run.tempFile);
    std::string output;  // the converted lines, CR LF after each
    std::size_t kept = 0;
    std::size_t checkpointed = 0;  // bytes of output already in the checkpoint file

    FileLineReader reader(run.spotFile);
    std::string_view line;
    std::size_t position = 0;
    reader.Next(line);  // the header is never examined
    while (reader.Next(line)) {
        ++position;
        if (!IsBeaconLine(line, run.beaconCall)) continue;
        output += RewriteSpotDate(line);
        const std::string bearing = bearings.Lookup(line);
        if (!bearing.empty()) {
            output += ',';
            output += bearing;
        }
        output += "\r\n";
        if (++kept % kCheckpointEvery == 0) {
            reporter.ShowCount(Count::Matches, kept);
            reporter.ShowProgress(ProgressPercent(position, total));
            // Only the new lines are appended: the file then holds exactly what a
            // full rewrite of the output so far would give.
            checkpoint.Append(std::string_view(output).substr(checkpointed));
            checkpointed = output.size();
        }
    }

    const std::filesystem::path outputPath = OutputFileName(run.spotFile, run.beaconCall);
    WriteFileReplacing(outputPath, output);
    reporter.ShowCount(Count::Matches, kept);
    reporter.ShowProgress(100);
    reporter.Log("Done..");
    return outputPath;
}

}  // namespace tarvonel
