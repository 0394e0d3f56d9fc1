#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/line_list.h"
#include "common/run_reporter.h"

namespace tarvonel {

struct KeptSpot;

// One "Process File" run: everything it reads, named explicitly.
struct SpotRun {
    std::filesystem::path spotFile;    // full path of the chosen spot file or zip; empty when none is chosen
    std::string beaconCall;            // exactly as typed, never trimmed
    std::string refGrid;               // the reference locator, already trimmed
    std::filesystem::path dataFolder;  // where skim.txt and ctybasic.txt are read
    std::filesystem::path tempFile;    // where the checkpoints go (temp.txt in the working folder)
};

// Keeps the beacon's spot lines, rewrites their dates, appends the partner bearing
// and writes the result beside the input; a zip gives one output per csv member,
// named as if the member stood beside the zip. `skimList` is cleared and reloaded
// from skim.txt and keeps that content afterwards. Logs "File : <path>" and
// "Done..", shows the counts and progress (the share of the input's bytes read),
// and warns of a data folder without tables and of a text cut short by a NUL.
// Nothing is written before the input, the checkpoint and the output are known to
// be distinct files and the checkpoint is locked for this run. Returns the first
// output path (empty when no spot file was chosen), which the front end may open.
// `onKept`, when given, also sees every kept spot in file order (the window keeps
// them for its pictures without reading the input again).
std::filesystem::path ProcessSpotFile(const SpotRun& run, LineList& skimList, RunReporter& reporter,
                                      const std::function<void(const KeptSpot&)>& onKept = {});

}  // namespace tarvonel
