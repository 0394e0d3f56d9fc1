#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/line_list.h"
#include "common/run_reporter.h"
#include "spotconv/convert_run.h"
#include "spotconv/spot_filter.h"
#include "spotconv/spot_query.h"

namespace tarvonel {

class SpotSink;

// One "Process File" run: everything it reads, named explicitly.
struct SpotRun {
    std::filesystem::path spotFile;    // full path of the chosen spot file or zip; empty when none is chosen
    std::string beaconCall;            // exactly as typed, never trimmed
    std::string refGrid;               // the reference locator, already trimmed
    std::filesystem::path dataFolder;  // where skim.txt and ctybasic.txt are read
    std::filesystem::path tempFile;    // where the checkpoints go (temp.txt in the working folder)
    Side side = Side::Beacon;          // the heard side keeps the spots of the call as the station heard
    std::shared_ptr<const SpotFilter> filter{};  // the spots the user chose (RoadSetup::filter); none: every spot
};

// "Process File", and convert with one input: the conversion run (see
// PlanConversion, RunConversion) of one path with the window's own way of showing
// it. Keeps the call's spot lines, rewrites their dates, appends the partner bearing
// and writes the result beside the input; a zip gives one output per csv member,
// named as if the member stood beside the zip, and none at all unless every member
// reads whole (the others' outputs are then logged as held back, see HeldBackLine,
// before the failure is raised). `skimList` is cleared and reloaded from skim.txt
// and keeps that content afterwards. Logs "File : <path>" and "Done..", shows the
// counts and progress (the share of the input's bytes read), and warns (see
// ReadSpots). Every checkpoint goes to run.tempFile. Nothing is written before the
// input, the checkpoint and the outputs are known to be distinct files and the
// checkpoint is locked for this run. An earlier output (EarlierOutputReason) is
// logged as "Skipped <name>: <reason>" and neither read nor written. Returns the
// first output path (empty when no spot file was chosen or nothing was converted),
// which the front end may open. `also`, when given, sees every kept spot too, in
// file order (the window's pictures).
std::filesystem::path ProcessSpotFile(const SpotRun& run, LineList& skimList, RunReporter& reporter,
                                      SpotSink* also = nullptr);

}  // namespace tarvonel
