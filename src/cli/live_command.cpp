/*
 * Follows the live feed, either to show one call's spots or to record the whole stream. In both
 * commands a FeedRun reads the feed on its own thread while the main thread waits for an
 * interrupt, a time limit or the feed's end. For `live`, spots pass from the searcher through the
 * filter into a time window, which the main thread reads at each refresh to build the screen and
 * pictures. Shutdown has a fixed order: stop the feed, join the thread, then look at its error.
 */
#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analysis/compare_tally.h"
#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "analysis/spot_tally.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/path_text.h"
#include "common/text_rules.h"
#include "live/feed_line.h"
#include "live/feed_recorder.h"
#include "live/feed_source.h"
#include "live/live_summary.h"
#include "live/live_window.h"
#include "live_options.h"
#include "picture_options.h"
#include "spot_options.h"
#include "spotconv/converted_text.h"
#include "spotconv/spot_searcher.h"

namespace tarvonel::cli {

namespace {

struct LiveOptions : ConnectionOptions {
    std::vector<std::string> heard;
    std::vector<std::string> beacon;
    std::string grid;
    // The numbers are held as text, so that NumberFrom can refuse a bad value with a message that
    // names the option.
    std::string minutes = std::to_string(kDefaultWindowMinutes);
    std::string every = "10";
    std::string pngFile;
    std::string svgFile;
    std::string recordFolder;
    FilterTexts filters;
};

// Both limits are allowed: for --minutes 1440 passes and 1441 is refused. Text that is no number
// gets the same message through WholeNumber.
int NumberFrom(const std::string& text, int lowest, int highest, const std::string& message) {
    const int value = WholeNumber(text, message);
    if (value < lowest || value > highest) UsageError(message);
    return value;
}

SpotQuery QueryOf(const LiveOptions& options) {
    // The two are equal when both options were given or neither was, and both cases are refused.
    if (options.heard.empty() == options.beacon.empty()) UsageError("Give one of --heard CALL, --heard A B and --beacon CALL");
    SpotQuery query;
    query.side = options.heard.empty() ? Side::Beacon : Side::Heard;
    query.calls = options.heard.empty() ? options.beacon : options.heard;
    for (const std::string& call : query.calls)
        if (Trim(call).empty()) UsageError("A call must not be empty");
    if (query.calls.size() == 2 && query.calls[0] == query.calls[1]) UsageError("A and B must be different calls");
    return query;
}

// The feed read on its own thread, until it ends, fails or is stopped; what
// stopped it is kept for the one line the command prints.
class FeedRun {
public:
    // The thread starts inside the constructor, so whatever the callable refers to must exist
    // before the FeedRun and outlive it. In this code the feed, sinks and recorder are therefore
    // declared first.
    template <class Read>
    explicit FeedRun(Read read)
        : thread_([this, read](std::stop_token stop) {
              // An exception that leaves a thread's function ends the whole program, so it is
              // caught here. A cancelled search is a normal end and leaves no error text.
              try {
                  read(stop);
              } catch (const SearchCancelled&) {
              } catch (const std::exception& e) {
                  const std::lock_guard lock(guard_);
                  error_ = e.what();
              }
              // Set after the error is stored, so whoever sees Ended() return true also finds the
              // error in place.
              ended_ = true;
          }) {}
    // This only waits and asks nothing to stop, so the feed must be stopped first. It may be
    // called once: joining a thread already joined throws.
    void Join() { thread_.join(); }
    bool Ended() const { return ended_; }
    std::string Error() const {
        const std::lock_guard lock(guard_);
        return error_;
    }

private:
    mutable std::mutex guard_;
    std::string error_;
    std::atomic<bool> ended_{false};
    // Must stay the last member. Members are built in order, so the lock, text and flag exist
    // before the thread uses them; they are destroyed in reverse, and the jthread then joins while
    // they are still there.
    std::jthread thread_;
};

// Waits `seconds`, or less when the run is to end: interrupted, --for reached, the feed ended.
void WaitUntilNext(double seconds, std::chrono::steady_clock::time_point endAt, const FeedRun& run) {
    // With no time limit endAt is the largest time point, so the smaller of the two is simply this
    // one.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    // Sleeping in slices of 50 ms lets an interrupt or the feed's end be noticed quickly, even
    // when --every is an hour.
    while (std::chrono::steady_clock::now() < std::min(until, endAt) && !Interrupted() && !run.Ended())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// Each kept spot to the window, and without a terminal one converted line on stdout.
class LiveSink : public SpotSink {
public:
    LiveSink(LiveWindow& window, bool printLines) : window_(window), printLines_(printLines) {}
    // Called from the search on the feed's thread while the main thread reads the same window, so
    // any locking is LiveWindow's own job.
    void Keep(const KeptSpot& spot) override {
        window_.Keep(spot);
        // Flushed line by line, so that a program reading the pipe sees a spot as soon as it is
        // kept.
        if (printLines_) std::cout << ConvertedLine(spot) << '\n' << std::flush;
    }

private:
    LiveWindow& window_;
    bool printLines_;
};

struct Tables {
    LineList skim{LineList::Order::Sorted};
    LineList country{LineList::Order::Sorted};
    explicit Tables(const std::string& dataFolder) {
        LoadTableIfPresent(skim, PathFromText(dataFolder) / "skim.txt");
        LoadTableIfPresent(country, PathFromText(dataFolder) / "ctybasic.txt");
        skim.Count();
        country.Count();
    }
};

void WritePictures(const PictureFiles& files, const SpotQuery& query, const std::string& grid,
                   const std::vector<WindowSpot>& spots, const std::string& filters) {
#if TARVONEL_PICTURES
    // With an empty window nothing is drawn, and pictures from an earlier refresh stay as they
    // are.
    if (!files.Any() || spots.empty()) return;
    if (query.calls.size() == 2) {
        // Two calls are drawn as a comparison; the tally is built afresh from the window at each
        // refresh, so spots that have left the window no longer count.
        CompareTally tally(0, kDefaultSlotMinutes);
        KeepWindowSpots(spots, tally);
        ComparePairs pairs = tally.Pairs();
        pairs.filters = filters;
        // Spots may be present without a single pair to compare; the files are then left alone.
        if (pairs.Pairs() != 0) Drawing().writeCompare(files, pairs, kDefaultSectorDegrees);
        return;
    }
    SpotTally tally;
    KeepWindowSpots(spots, tally);
    // The drawing below must get the same sector size as this table, or the sectors would not fit
    // the rows.
    const std::vector<RoseRow> rows = BuildRoseTable(tally, kDefaultSectorDegrees, false);
    PictureCaption caption = CaptionOf(tally, query.calls.front(), grid, query.side);
    caption.filters = filters;
    Drawing().writeRose(files, rows, kDefaultSectorDegrees, caption, false);
#else
    (void)query, (void)grid, (void)spots, (void)filters;
    if (files.Any()) throw AppError("This build draws no pictures");
#endif
}

int RunLive(const LiveOptions& options) {
    // The options are checked before the tables are loaded and the feed is started, so a mistyped
    // value costs no connection.
    const SpotQuery query = QueryOf(options);
    // Before the live window and the lines printed; the recording takes every spot.
    const SpotFilter filter = FilterOf(options.filters, query.side);
    const std::string filters = filter.Description();
    FeedSettings settings = options.Settings();
    const int minutes = NumberFrom(options.minutes, 1, 1440, "--minutes must be a whole number from 1 to 1440 (got " + options.minutes + ")");
    const int every = NumberFrom(options.every, 1, 86400, "--every must be a whole number of seconds from 1 (got " + options.every + ")");
    const int seconds = options.Seconds();
    PictureFiles files;
    files.png = options.pngFile.empty() ? std::filesystem::path() : PathFromText(options.pngFile);
    files.svg = options.svgFile.empty() ? std::filesystem::path() : PathFromText(options.svgFile);
    const std::string grid(Trim(options.grid));

    // Declared ahead of the bearings, searcher and feed built from it, so it is destroyed after
    // them.
    const Tables tables(options.dataFolder);
    const BearingTables bearings(query.calls, grid, tables.skim, tables.country);
    SpotSearcher searcher(query, bearings);
    FeedSource feed(settings, tables.country);
    std::unique_ptr<FeedRecorder> recorder;
    if (!options.recordFolder.empty()) {
        recorder = std::make_unique<FeedRecorder>(PathFromText(options.recordFolder));
        // Set before the feed starts, so that no line is missed. The observer sees lines ahead of
        // the search and filter, and the archive header is dropped because it is not a spot.
        feed.SetLineObserver([&](std::string_view line) {
            if (line != kArchiveHeader) recorder->Write(line);
        });
    }
    const bool terminal = StdoutIsTerminal();
    LiveWindow window(feed.FeedTime(), minutes);
    // Lines are printed only without a terminal and screens only with one, so the two threads do
    // not both write to stdout during the run.
    LiveSink live(window, !terminal);
    // The filter stands in front of the sink, so the window and the printed lines hold the same
    // spots.
    FilteredSink sink(live, filter, query.calls.size());
    CatchInterrupts();
    feed.Start();
    // The progress callback does nothing: a live feed has no total to measure against.
    FeedRun run([&](std::stop_token stop) { searcher.Search(feed, sink, stop, [](std::uintmax_t) {}); });

    const auto start = std::chrono::steady_clock::now();
    const auto endAt = seconds > 0 ? start + std::chrono::seconds(seconds) : std::chrono::steady_clock::time_point::max();
    auto lastRefresh = start;
    std::size_t lastSpotLines = 0;
    LiveView view{query, grid, minutes, {}, 0};
    auto refresh = [&] {
        const auto now = std::chrono::steady_clock::now();
        view.status = feed.Status();
        // The rate over the time since the last refresh; the last summary comes at once
        // after a refresh, too soon to measure one, and keeps the rate shown before.
        const double elapsed = std::chrono::duration<double>(now - lastRefresh).count();
        // With 30 more spot lines after 10 seconds the rate is 30 * 60 / 10 = 180 per minute.
        // Count and time are moved on together, otherwise the next rate would mix two spans.
        if (elapsed >= 1) {
            view.spotsPerMinute = (view.status.spotLines - lastSpotLines) * 60.0 / elapsed;
            lastSpotLines = view.status.spotLines;
            lastRefresh = now;
        }
        // One copy of the window serves both pictures and screen, so they agree even if spots
        // arrive meanwhile.
        const std::vector<WindowSpot> spots = window.Spots();
        WritePictures(files, query, grid, spots, filters);
        return LiveScreenText(view, spots) + (filters.empty() ? std::string() : "# " + filters + "\n");
    };
    while (!Interrupted() && !run.Ended() && std::chrono::steady_clock::now() < endAt) {
        // The wait comes first, so the first screen appears after one interval, when there has
        // been time for spots to arrive.
        WaitUntilNext(every, endAt, run);
        // When the feed has ended, the code after the loop takes over: it reports the error or
        // shows the last summary.
        if (run.Ended()) break;
        const std::string screen = refresh();
        // The escape codes move the cursor to the top left and clear the screen, so each refresh
        // replaces the one before.
        if (terminal) std::cout << "\x1b[H\x1b[2J" << screen << std::flush;
    }
    feed.Stop();
    run.Join();
    // Checked before the last refresh, so a failed feed ends with its error and without a final
    // summary.
    if (const std::string error = run.Error(); !error.empty()) throw AppError(error);
    // The last summary: on the terminal's screen, or after the piped lines on stderr.
    const std::string screen = refresh();
    (terminal ? std::cout : std::cerr) << screen << std::flush;
    return kExitOk;
}

struct RecordOptions : ConnectionOptions {
    std::string folder;
};

int RunRecord(const RecordOptions& options) {
    const FeedSettings settings = options.Settings();
    const int seconds = options.Seconds();
    const Tables tables(options.dataFolder);
    FeedSource feed(settings, tables.country);
    FeedRecorder recorder(PathFromText(options.folder));
    CatchInterrupts();
    feed.Start();
    // The stop token is not used here, so feed.Stop() is what has to make a waiting Next come
    // back.
    FeedRun run([&](std::stop_token) {
        std::string_view line;
        // If the feed ends before its header, nothing is recorded.
        if (!feed.Next(line)) return;  // the header
        while (feed.Next(line)) recorder.Write(line);
    });
    const auto endAt = seconds > 0 ? std::chrono::steady_clock::now() + std::chrono::seconds(seconds)
                                   : std::chrono::steady_clock::time_point::max();
    while (!Interrupted() && !run.Ended() && std::chrono::steady_clock::now() < endAt) WaitUntilNext(1, endAt, run);
    feed.Stop();
    // The recorder is written on the feed's thread, so its count may be read only after this join.
    run.Join();
    if (const std::string error = run.Error(); !error.empty()) throw AppError(error);
    std::cout << "Recorded " << recorder.LinesWritten() << " spots in " << options.folder << '\n' << std::flush;
    return kExitOk;
}

}  // namespace

void AddLiveCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<LiveOptions>();
    CLI::App* command = app.add_subcommand(
        "live",
        "Who hears me now: the spots of a call on the live RBN feed over the last minutes, on a\n"
        "screen refreshed every --every seconds (per band, the latest spots with bearing and\n"
        "distance, for A B the comparison's verdict); without a terminal, one converted line per\n"
        "spot. --png/--svg rewrite the rose (or the comparison) at each refresh; --record DIR\n"
        "also records every spot of the feed. Ctrl-C ends the run with the last summary.\n"
        "Example: tarvonel-cli live --heard DL1ABC --grid JN97 --login DL1ABC --data ~/rbn");
    // One or two values are taken after a single --heard; two of them switch the screen and
    // pictures to the comparison.
    command->add_option("--heard", options->heard, "The call heard by the skimmers; or two calls A B to compare")
        ->expected(1, 2);
    command->add_option("--beacon", options->beacon, "The skimmer whose spots to show")->expected(1);
    AddGridOption(*command, options->grid);
    AddConnectionOptions(*command, *options);
    command->add_option("--minutes", options->minutes, "Minutes of the window")->capture_default_str();
    command->add_option("--every", options->every, "Seconds between refreshes")->capture_default_str();
    command->add_option("--png", options->pngFile, "Rewrite this PNG picture at each refresh")->transform(NonEmpty());
    command->add_option("--svg", options->svgFile, "Rewrite this SVG picture at each refresh")->transform(NonEmpty());
    command->add_option("--record", options->recordFolder, "Record every spot of the feed in this folder")
        ->transform(NonEmpty());
    AddFilterOptions(*command, options->filters);
    command->callback([options, &exitCode] { exitCode = RunLive(*options); });
}

void AddRecordCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<RecordOptions>();
    CLI::App* command = app.add_subcommand(
        "record",
        "Records every spot of the live RBN feed in DIR/YYYYMMDD.csv, one archive day per UTC day,\n"
        "which every command then reads as archive days.\n"
        "Example: tarvonel-cli record ~/rbn/live --login DL1ABC --port both --data ~/rbn");
    command->add_option("folder", options->folder, "The folder to record in")->required()->transform(NonEmpty());
    AddConnectionOptions(*command, *options);
    // The callback's copy of the pointer keeps the options alive until the command runs.
    command->callback([options, &exitCode] { exitCode = RunRecord(*options); });
}

}  // namespace tarvonel::cli
