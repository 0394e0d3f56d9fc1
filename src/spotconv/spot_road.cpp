#include "spot_road.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <utility>

#include "common/app_error.h"
#include "common/extract_field.h"
#include "common/text_rules.h"
#include "spotconv/repeat_readers.h"
#include "spotconv/road_warnings.h"
#include "spotconv/skim_grid_check.h"
#include "spotconv/spot_fields.h"
#include "spotconv/spot_line_finder.h"

namespace tarvonel {

namespace {

// The byte count of all inputs read so far, reported as a whole percentage that
// only ever grows, however the threads' reports interleave.
class RoadProgress {
public:
    RoadProgress(std::uintmax_t total, const std::function<void(std::uintmax_t, std::uintmax_t)>& report)
        : total_(total), report_(report) {}

    void Add(std::uintmax_t bytes) {
        if (bytes == 0 || !report_ || total_ == 0) return;
        if (Percent(done_ += bytes) <= shown_) return;
        const std::lock_guard lock(guard_);
        // Read again under the lock: a report never shows less than one before it.
        const std::uintmax_t done = std::min<std::uintmax_t>(done_, total_);
        const int percent = Percent(done);
        if (percent <= shown_) return;
        shown_ = percent;
        report_(done, total_);
    }

private:
    int Percent(std::uintmax_t done) const { return static_cast<int>(std::min(done, total_) * 100 / total_); }

    const std::uintmax_t total_;
    const std::function<void(std::uintmax_t, std::uintmax_t)>& report_;
    std::mutex guard_;
    std::atomic<std::uintmax_t> done_{0};
    std::atomic<int> shown_{-1};
};

std::unique_ptr<SpotLineFinder> StartFinding(const SpotInput& input, const SpotQuery& query) {
    return std::make_unique<SpotLineFinder>(OpenSpotLines(input), query);
}

// PartnerFields of a found line, from its split fields: the partner's call field
// and the one after it, with the comma between.
std::string_view PartnerKey(const FoundLine& found, Side side) {
    const int first = PartnerField(side);
    if (found.fields < first) return {};
    const std::size_t start = first == 1 ? 0 : found.ends[first - 2] + 1;
    const std::size_t end = found.fields == first ? found.text.size() : found.ends[first];
    return std::string_view(found.text.data() + start, end - start);
}

struct Cancelled {};

// Where the pool threads wait until the tables are loaded. Not std::latch: MinGW's
// libstdc++ 12 waits on one through its emulated atomic wait, which can miss the
// count_down under load and leave a thread waiting for ever (seen under wine).
class TablesGate {
public:
    void Open() {
        {
            const std::lock_guard lock(guard_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(guard_);
        opened_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex guard_;
    std::condition_variable opened_;
    bool open_ = false;
};

// Source bytes between progress reports of a query for every line.
constexpr std::uintmax_t kProgressStep = 1 << 20;

// One thread's work on one input after another: the finder reads and searches (on a
// thread of its own, or on this one for a query for every line), this thread looks
// up partners and feeds the sink.
class InputReader {
public:
    InputReader(const RoadSetup& setup, const LineList& skim, const LineList& country) : setup_(setup) {
        for (const std::string& call : setup.query.calls) lookups_.emplace_back(call, setup.refGrid, skim, country);
    }

    ConversionCounts Read(SpotLineFinder& finder, SpotSink& sink, const std::function<void(std::uintmax_t)>& advance,
                          std::vector<std::size_t>& keptPerCall) {
        ConversionCounts counts;
        const Side side = setup_.query.side;
        const bool everyLine = setup_.query.everyLine;
        FoundLine found;
        SpotTimeReader times;
        std::optional<SkimmerFixes> skimmers;
        if (everyLine) skimmers.emplace(lookups_.front());
        std::uintmax_t reported = 0;  // bytes read at the last progress report
        while (finder.Next(found)) {
            if (setup_.cancel.stop_requested()) throw Cancelled{};
            if (!everyLine && found.call < 0) continue;
            const std::int64_t time = times.Read(found.Field(11));
            if (everyLine) {
                sink.Listen(ListeningLine{found.Field(1), found.Field(5), TimeOrNone(time),
                                          skimmers->Locate(PartnerKey(found, Side::Heard))});
                // Progress moves with the lines read, however rare the call is.
                if (found.bytesRead - reported >= kProgressStep) advance(reported = found.bytesRead);
            }
            if (found.call < 0) continue;
            const PartnerFix& fix =
                lookups_[static_cast<std::size_t>(found.call)].LocatePartner(PartnerKey(found, side));
            ++counts.kept;
            ++keptPerCall[static_cast<std::size_t>(found.call)];
            if (!fix.bearing.empty()) ++counts.bearings;
            sink.Keep(KeptSpot{found.text, found.call, found.Field(5), found.Field(PartnerField(side)),
                               SpotSnr(found.Field(10)), TimeOrNone(time), fix, found.bytesRead});
            advance(found.bytesRead);
        }
        counts.linesRead = finder.LinesRead();
        return counts;
    }

private:
    const RoadSetup& setup_;
    std::vector<BearingIndex> lookups_;  // one per call: each masks its own call's skim line
};

std::jthread StartThread(const RoadSetup& setup, std::function<void()> work) {
    if (setup.startThread) return setup.startThread(std::move(work));
    return std::jthread(std::move(work));
}

}  // namespace

unsigned DefaultJobs() { return std::clamp(std::thread::hardware_concurrency(), 1u, kDefaultMostJobs); }

ConversionCounts& ConversionCounts::operator+=(const ConversionCounts& other) {
    linesRead += other.linesRead;
    kept += other.kept;
    bearings += other.bearings;
    return *this;
}

void LoadTableIfPresent(LineList& list, const std::filesystem::path& path) {
    if (std::filesystem::exists(path)) list.LoadFromFile(path);
}

RoadResult ReadSpots(const std::vector<SpotInput>& inputs, const RoadSetup& setup, const SinkMaker& makeSink) {
    RoadResult result;
    result.outcomes.resize(inputs.size());
    std::uintmax_t totalBytes = 0;
    for (const SpotInput& input : inputs) totalBytes += input.size;
    RoadProgress progress(totalBytes, setup.progress);
    auto warn = [&](const std::string& text) {
        if (!text.empty() && setup.warn) setup.warn(text);
    };
    warn(NoBearingsWarning(setup.dataFolder));

    // The largest inputs go first, so that no thread is left alone with a big day at
    // the end while the others idle.
    std::vector<std::size_t> order(inputs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return inputs[a].size > inputs[b].size; });
    std::atomic<std::size_t> nextInput{0};  // in `order`
    auto take = [&] {
        const std::size_t next = nextInput++;
        return next < order.size() ? order[next] : inputs.size();
    };

    LineList loadedSkim(LineList::Order::Sorted);
    LineList countryList(LineList::Order::Sorted);
    const LineList& skimList = setup.skimList ? *setup.skimList : loadedSkim;
    TablesGate tablesReady;
    std::atomic<bool> stopAll{false};  // the tables failed, or a thread could not start
    std::atomic<bool> cancelled{false};
    std::mutex keptGuard;
    std::vector<std::size_t> keptPerCall(setup.query.calls.size(), 0);
    std::vector<char> sawSpotLine(inputs.size(), 1);  // not vector<bool>: threads write it

    auto work = [&] {
        // An input's search starts before it is needed: the first while the tables
        // load, each next one while the last one's output is finished and flushed to
        // the disk, which waits on the disk, not on a core.
        std::unique_ptr<SpotLineFinder> early;
        auto startEarly = [&](std::size_t n) {
            early.reset();
            if (n >= inputs.size() || cancelled || setup.cancel.stop_requested()) return;
            try {
                early = StartFinding(inputs[n], setup.query);
            } catch (const std::exception& e) {
                result.outcomes[n].error = e.what();
            }
        };
        std::size_t i = take();
        startEarly(i);
        tablesReady.Wait();
        if (stopAll) return;
        InputReader reader(setup, skimList, countryList);
        std::vector<std::size_t> kept(setup.query.calls.size(), 0);
        while (i < inputs.size()) {
            const SpotInput& input = inputs[i];
            InputOutcome& outcome = result.outcomes[i];
            std::optional<std::size_t> next;
            std::uintmax_t counted = 0;  // bytes of this input already reported
            auto advance = [&](std::uintmax_t bytes) {
                bytes = std::min<std::uintmax_t>(bytes, input.size);
                if (bytes > counted) progress.Add(bytes - counted);
                counted = std::max(counted, bytes);
            };
            if (cancelled || setup.cancel.stop_requested()) {
                cancelled = true;
                outcome.error = "cancelled";
            }
            if (outcome.error.empty()) {
                try {
                    const std::unique_ptr<SpotLineFinder> finder =
                        early ? std::move(early) : StartFinding(input, setup.query);
                    const std::unique_ptr<SpotSink> sink = makeSink(i, input);
                    outcome.counts = reader.Read(*finder, *sink, advance, kept);
                    if (std::string w = NulWarning(finder->NulLine(), input.Name()); !w.empty()) {
                        outcome.warnings.push_back(std::move(w));
                    }
                    sawSpotLine[i] = finder->SawSpotLine();
                    next = take();
                    startEarly(*next);
                    sink->Finish(outcome.counts);
                } catch (const Cancelled&) {
                    cancelled = true;
                    outcome.error = "cancelled";
                } catch (const std::exception& e) {
                    outcome.error = e.what();
                }
            }
            if (!next) {
                next = take();
                startEarly(*next);
            }
            advance(input.size);
            i = *next;
        }
        const std::lock_guard lock(keptGuard);
        for (std::size_t c = 0; c < kept.size(); ++c) keptPerCall[c] += kept[c];
    };

    {
        const unsigned threads = std::max(1u, std::min<unsigned>(setup.jobs, static_cast<unsigned>(inputs.size())));
        std::vector<std::jthread> pool;
        // Whatever stops the run here lets the started threads go before they are
        // joined on the way out: they wait for the tables.
        auto release = [&] {
            stopAll = true;
            tablesReady.Open();
        };
        try {
            for (unsigned t = 0; t < threads; ++t) pool.push_back(StartThread(setup, work));
            if (!setup.skimList) LoadTableIfPresent(loadedSkim, setup.dataFolder / "skim.txt");
            LoadTableIfPresent(countryList, setup.dataFolder / "ctybasic.txt");
            // A sorted list sorts itself on its first read: here, once, before the
            // threads share the lists read-only.
            skimList.Count();
            countryList.Count();
            warn(SkimGridWarning(skimList, setup.refGrid));
            if (setup.tablesLoaded) setup.tablesLoaded(skimList, countryList);
        } catch (...) {
            release();
            throw;
        }
        tablesReady.Open();
    }

    result.cancelled = cancelled;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        InputOutcome& outcome = result.outcomes[i];
        if (!outcome.error.empty()) continue;
        result.total += outcome.counts;
        if (outcome.counts.kept == 0 && !sawSpotLine[i] && !result.cancelled) {
            try {
                if (!HoldsSpotLine(inputs[i])) outcome.warnings.push_back(NotSpotsWarning(inputs[i]));
            } catch (const std::exception&) {
                // It was read once already; a second reading's trouble is no news.
            }
        }
    }
    if (!result.cancelled) {
        for (std::size_t c = 0; c < keptPerCall.size(); ++c) {
            const std::string& call = setup.query.calls[c];
            if (keptPerCall[c] != 0) continue;
            std::vector<SpotInput> read;
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                if (result.outcomes[i].error.empty()) read.push_back(inputs[i]);
            }
            try {
                warn(NoSpotWarning(CountOtherSpellings(read, setup.query.side, call)));
            } catch (const std::exception&) {
            }
        }
    }
    return result;
}

}  // namespace tarvonel
