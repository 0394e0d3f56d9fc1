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
#include "spotconv/spot_filter.h"
#include "spotconv/spot_query.h"
#include "spotconv/spot_sink.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

struct InputOutcome {
    ConversionCounts counts;            // when it failed, of what was read and kept before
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
    // The spots the user chose (--band, --mode...); none or an empty one takes every
    // spot, and the road runs as it did before filters were.
    std::shared_ptr<const SpotFilter> filter;
    // Each input's outcome once it is final (read, failed or cancelled, its sink
    // finished and gone), from the thread that read it.
    std::function<void(std::size_t index, const InputOutcome& outcome)> inputRead;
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
// `inputs` up to `jobs` at a time, each on one pool thread, whose SpotSearcher keeps
// the spots of the query's calls and hands each, with its values, to the sink
// `makeSink` made for that input (called on the input's thread before its first
// line). The reference tables are loaded, and their key tables built, once, then
// shared by the threads. An input that fails (cannot be opened, a damaged zip, a bad
// country line, a failing sink) stops alone: its outcome holds the error and the
// others go on. A table that cannot be loaded raises, and no sink is made. Warns of
// a data folder without tables, a skim table built from another grid, a text cut
// short by a NUL, an input without a single RBN spot line, and, when no line was
// kept, of lines that would match in another letter case. With a filter, each sink
// sees only the spots it takes (FilteredSink), and a call none of whose spots passes
// is warned of.
RoadResult ReadSpots(const std::vector<SpotInput>& inputs, const RoadSetup& setup, const SinkMaker& makeSink);

// Loads a reference table (skim.txt, ctybasic.txt) into `list` when the file exists;
// a missing table leaves the list as it is.
void LoadTableIfPresent(LineList& list, const std::filesystem::path& path);

}  // namespace tarvonel
