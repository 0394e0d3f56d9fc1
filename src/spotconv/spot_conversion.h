#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/cr_or_lf_line_reader.h"
#include "common/line_list.h"
#include "spotconv/beacon_line_finder.h"
#include "spotconv/bearing_index.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

// One kept spot line, as a conversion hands it on.
struct KeptSpot {
    std::string_view line;  // the converted line: date rewritten, then "," and the bearing when one
                            // was found; no line end
    const PartnerFix& fix;  // the partner's bearing (empty when none was found), its source and position
    std::uintmax_t bytesRead = 0;  // bytes of the input read when the line was found
};

struct ConversionCounts {
    std::size_t linesRead = 0;  // lines of the input, header included
    std::size_t kept = 0;       // lines whose field 1 is the beacon call
    std::size_t bearings = 0;   // kept lines that got a bearing

    ConversionCounts& operator+=(const ConversionCounts& other);
};

// Converts the lines `finder` finds (it says which lines are kept) and hands each,
// in file order, to `keep`, always from the calling thread. The finder searches for
// the call at line starts and counts the lines passed over in the same pass, so the
// text is read exactly once (a pipe works).
ConversionCounts ConvertSpotText(BeaconLineFinder& finder, BearingIndex& bearings,
                                 const std::function<void(const KeptSpot&)>& keep);

// The search for the beacon's lines in one input, started now.
std::unique_ptr<BeaconLineFinder> StartFinding(const SpotInput& input, const std::string& beaconCall);

// The warning for a spot text that a NUL ended early on line `nulLine`, or empty
// text when none did (0).
std::string NulWarning(std::size_t nulLine, const std::string& inputName);

// The warning for a data folder that gives no bearing at all, or empty text.
std::string NoBearingsWarning(const std::filesystem::path& dataFolder);

// Refuses, before anything is written, a run that would write `target` (an output,
// a checkpoint or a merged file) onto its own input, compared by file identity (so a
// link or another spelling of the name is caught), or into /dev.
void CheckNotOverInput(const SpotInput& input, const std::filesystem::path& target);

// True when the input's name ends in " <CALL>.csv": a file an earlier run of this
// beacon made, which converting again would only repeat.
bool IsConvertedFor(const SpotInput& input, std::string_view beaconCall);

// Loads a reference table (skim.txt, ctybasic.txt) into `list` when the file exists;
// a missing table leaves the list as it is.
void LoadTableIfPresent(LineList& list, const std::filesystem::path& path);

// What a run over many inputs needs besides them.
struct ConversionSetup {
    std::string beaconCall;
    std::string refGrid;
    std::filesystem::path dataFolder;  // skim.txt and ctybasic.txt, each used when present
};

// Where the kept lines of one input go. One sink per input; it sees that input's
// lines in file order, always from the one thread converting that input.
class SpotSink {
public:
    virtual ~SpotSink() = default;
    virtual void Keep(const KeptSpot& spot) = 0;
    // After the input's last line; not called when the input failed. May raise,
    // which fails the input.
    virtual void Finish(const ConversionCounts& /*counts*/) {}
};

struct InputOutcome {
    ConversionCounts counts;
    std::string error;                  // empty when the input converted
    std::vector<std::string> warnings;  // texts for RunReporter::Warn
};

// The one road from spot inputs to kept lines, for every front end and command
// (convert, --merge, the pictures): converts `inputs` up to `jobs` at a time, each
// on its own thread with its own bearing index, and hands every kept line to the
// sink `makeSink` made for that input (called on the input's thread before its
// first line; a sink made for input i serves input i only, so sinks of different
// inputs run at the same time and must not share unguarded state).
// An input that fails (cannot be opened, a damaged zip, a bad country line, a
// failing sink) stops alone: its outcome holds the error and the others go on.
// `progress` gets the bytes of all inputs read so far and their total, from any
// thread, one call at a time, each time the whole percentage changes. The outcomes
// stand in the inputs' order, whatever order they ran in (the largest first). The
// reference tables load while the first inputs are already being read; a table that
// cannot be loaded raises, and no sink is made.
std::vector<InputOutcome> ConvertSpotInputs(
    const std::vector<SpotInput>& inputs, const ConversionSetup& setup, unsigned jobs,
    const std::function<std::unique_ptr<SpotSink>(std::size_t index, const SpotInput& input)>& makeSink,
    const std::function<void(std::uintmax_t done, std::uintmax_t total)>& progress);

}  // namespace tarvonel
