#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/line_list.h"
#include "spotconv/bearing_index.h"
#include "spotconv/spot_query.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

// One kept spot, as the road hands it to the sinks: the line and the values every
// analysis needs, read once.
struct KeptSpot {
    std::string_view line;             // as read, without its line end
    int call = 0;                      // index of the query's call it is a spot of
    std::string_view band;             // field 5, as written
    std::string_view partner;          // the other station: field 6, or field 1 on the heard side
    std::optional<double> snr;         // field 10, when it is a number
    std::optional<std::int64_t> time;  // field 11 in seconds since 1970 UTC, when it is a valid time
    const PartnerFix& fix;             // the partner's bearing (empty when none), its source and position
    std::uintmax_t bytesRead = 0;      // bytes of the input read when the line was found
};

// Any line of the input, for a query that asks for every line: who was listening.
struct ListeningLine {
    std::string_view skimmer;          // field 1
    std::string_view band;             // field 5
    std::optional<std::int64_t> time;  // field 11, as in KeptSpot
    const PartnerFix& skimmerFix;      // the skimmer's bearing, by the heard side's lookup
};

struct ConversionCounts {
    std::size_t linesRead = 0;  // lines of the input, header included
    std::size_t kept = 0;       // lines that are spots of the query's calls
    std::size_t bearings = 0;   // kept lines whose partner got a bearing

    ConversionCounts& operator+=(const ConversionCounts& other);
};

// Where the lines of one input go. One sink per input; it sees that input's lines
// in file order, always from the one thread reading that input.
class SpotSink {
public:
    virtual ~SpotSink() = default;
    virtual void Keep(const KeptSpot& spot) = 0;
    // Every line, kept or not, before Keep; only when the query asks for every line.
    virtual void Listen(const ListeningLine& /*line*/) {}
    // After the input's last line; not called when the input failed. May raise,
    // which fails the input.
    virtual void Finish(const ConversionCounts& /*counts*/) {}
};

struct InputOutcome {
    ConversionCounts counts;
    std::string error;                  // empty when the input was read to its end
    std::vector<std::string> warnings;  // texts for RunReporter::Warn
};

// Starts a thread; the road's pool threads start through it (tests make one fail).
using ThreadStarter = std::function<std::jthread(std::function<void()> work)>;

// What one reading of spot inputs needs besides the inputs.
// Each job holds an input's buffers and lookups, so memory grows with the jobs (a
// year of day zips: 174 MB at 15, 1.65 GB at 256) long after the speed has stopped
// growing: at most this many by default, whatever the cores.
inline constexpr unsigned kDefaultMostJobs = 16;

// The inputs read at once when no one says: one per core, up to kDefaultMostJobs.
unsigned DefaultJobs();

struct RoadSetup {
    SpotQuery query;
    std::string refGrid;               // the origin of every bearing, already trimmed
    std::filesystem::path dataFolder;  // skim.txt and ctybasic.txt, each used when present
    unsigned jobs = 1;                 // inputs read at once
    // The skim table to use as it is instead of loading skim.txt (the window keeps its own).
    const LineList* skimList = nullptr;
    // Warnings about the whole run, as soon as they are known (before the first line
    // is handed on, or at the end), from the calling thread.
    std::function<void(const std::string& text)> warn;
    // Once the tables are loaded, before any line reaches a sink.
    std::function<void(const LineList& skim, const LineList& country)> tablesLoaded;
    // Bytes of all inputs read so far and their total, from any thread, one call at
    // a time, each time the whole percentage grows.
    std::function<void(std::uintmax_t done, std::uintmax_t total)> progress;
    std::stop_token cancel;            // a request ends the run early
    ThreadStarter startThread;         // empty: std::jthread
};

struct RoadResult {
    std::vector<InputOutcome> outcomes;  // in the inputs' order, whatever order they ran in
    ConversionCounts total;              // of the inputs read to their end
    bool cancelled = false;
};

using SinkMaker = std::function<std::unique_ptr<SpotSink>(std::size_t index, const SpotInput& input)>;

// The one road from spot inputs to sinks, for every front end and command: reads
// `inputs` up to `jobs` at a time, each on its own thread with its own bearing
// lookups, keeps the spots of the query's calls and hands each, with its values, to
// the sink `makeSink` made for that input (called on the input's thread before its
// first line). An input that fails (cannot be opened, a damaged zip, a bad country
// line, a failing sink) stops alone: its outcome holds the error and the others go
// on. The reference tables load while the first inputs are already being read; a
// table that cannot be loaded raises, and no sink is made. Warns of a data folder
// without tables, a skim table built from another grid, a text cut short by a NUL, an input without a single RBN spot
// line, and, when no line was kept, of lines that would match in another letter case.
RoadResult ReadSpots(const std::vector<SpotInput>& inputs, const RoadSetup& setup, const SinkMaker& makeSink);

// Loads a reference table (skim.txt, ctybasic.txt) into `list` when the file exists;
// a missing table leaves the list as it is.
void LoadTableIfPresent(LineList& list, const std::filesystem::path& path);

}  // namespace tarvonel
