#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/file_writer.h"
#include "common/line_list.h"
#include "spotconv/checkpoint_file.h"
#include "spotconv/spot_road.h"

namespace tarvonel {

// The one conversion run of every front end (the window's Process File, convert
// with one input, with several, with --merge): PlanConversion decides what is read
// and where it goes, RunConversion reads it through the road into the sinks the
// front end makes and commits the outputs. What the front end shows (the memo, the
// counts, a summary) stays its own.
struct ConvertRequest {
    std::vector<std::filesystem::path> files;  // csv files and zips, in the order given
    std::string call;                          // exactly as typed
    Side side = Side::Beacon;
    std::string refGrid;                       // already trimmed
    std::filesystem::path dataFolder;
    unsigned jobs = 1;
    const LineList* skimList = nullptr;        // the window's own skim table; none: skim.txt is loaded
    std::optional<std::filesystem::path> merge;       // every kept line into this one file
    std::optional<std::filesystem::path> checkpoint;  // one for all inputs (temp.txt); none: one beside each output
};

struct PlannedInput {
    SpotInput input;
    std::filesystem::path output;
    std::filesystem::path checkpoint;
};

// A path that could not be planned: how a run over several names it, and the
// error a run of one raises.
struct PlanError {
    std::string name;
    std::string message;
    std::string alone;
};

struct ConvertPlan {
    std::vector<PlannedInput> inputs;
    std::vector<std::string> skipped;  // "Skipped <name>: <reason>" for each earlier output left out
    std::vector<PlanError> errors;
};

// Expands each path into its inputs and plans each. An earlier output (see
// EarlierOutputReason) is skipped, never read. A path is planned whole or not at
// all, since a zip is written whole or not at all: one member refused refuses its
// zip. Two inputs that would share an output (20170717.csv and 20170717.zip) refuse
// the later one.
ConvertPlan PlanConversion(const ConvertRequest& request);

// What became of each planned input, in the plan's order.
enum class InputFate { Written, Failed, HeldBack };

struct ConvertResult {
    RoadResult road;
    std::vector<InputFate> fates;
    // Outputs read whole but not written (name, message); a merge not written.
    std::vector<std::pair<std::string, std::string>> commitErrors;
};

// The sink of planned input `index`, writing into `file` and checkpointing to `checkpoint`.
using ConvertSinkMaker = std::function<std::unique_ptr<SpotSink>(std::size_t index, ReplacingFile& file,
                                                                 std::shared_ptr<CheckpointFile> checkpoint)>;

// Checks that no output or checkpoint is an input or a table, reads the planned
// inputs through ReadSpots (the query, grid, tables and jobs of the request; the
// rest from `setup`), and commits: each output whose zip (or csv file) was read
// whole, as soon as the last input of that zip is read (on the thread that read
// it), every other member of a zip with a failed one held back; a merge only when
// every input, the unplanned paths included, was read. A checkpoint of one's own
// goes with its committed output; a shared checkpoint stays (it holds the last ten
// lines' mark, as temp.txt always has).
ConvertResult RunConversion(const ConvertRequest& request, const ConvertPlan& plan, RoadSetup setup,
                            const ConvertSinkMaker& makeSink);

// The log line for an output that is not written although its input was read
// whole, because another member of its zip failed: a zip is written whole or not
// at all. Said in place of "Done.." by every front end.
std::string HeldBackLine(const std::filesystem::path& output);

}  // namespace tarvonel
