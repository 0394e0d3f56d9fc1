#include "spot_road.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <optional>
#include <utility>

#include "common/cr_or_lf_line_reader.h"
#include "common/text_rules.h"
#include "spotconv/road_warnings.h"
#include "spotconv/skim_grid_check.h"
#include "spotconv/spot_searcher.h"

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

// One input's share of the progress: the bytes read of it so far, counted once
// however often they are reported, and never past its size.
class InputProgress {
public:
    InputProgress(RoadProgress& road, std::uintmax_t size) : road_(road), size_(size) {}
    void Reach(std::uintmax_t bytes) {
        bytes = std::min(bytes, size_);
        if (bytes > counted_) road_.Add(bytes - counted_);
        counted_ = std::max(counted_, bytes);
    }

private:
    RoadProgress& road_;
    const std::uintmax_t size_;
    std::uintmax_t counted_ = 0;
};

// Where the pool threads wait until every one is started and the tables are loaded.
// Not std::latch: MinGW's libstdc++ 12 waits on one through its emulated atomic
// wait, which can miss the count_down under load and leave a thread waiting for ever
// (seen under wine).
class StartGate {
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

// The inputs in the order the pool takes them: the largest first, so that no
// thread is left alone with a big day at the end while the others idle.
class InputOrder {
public:
    explicit InputOrder(const std::vector<SpotInput>& inputs) : order_(inputs.size()) {
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::size_t a, std::size_t b) { return inputs[a].size > inputs[b].size; });
    }
    // The next input's index, or the count of inputs when none is left.
    std::size_t Take() {
        const std::size_t next = next_++;
        return next < order_.size() ? order_[next] : order_.size();
    }

private:
    std::vector<std::size_t> order_;
    std::atomic<std::size_t> next_{0};
};

std::jthread StartThread(const RoadSetup& setup, std::function<void()> work) {
    if (setup.startThread) return setup.startThread(std::move(work));
    return std::jthread(std::move(work));
}

// One reading of spot inputs: the pool, the tables they share, and what the threads
// found that the warnings at the end need.
class RoadRun {
public:
    RoadRun(const std::vector<SpotInput>& inputs, const RoadSetup& setup, const SinkMaker& makeSink)
        : inputs_(inputs),
          setup_(setup),
          makeSink_(makeSink),
          order_(inputs),
          progress_(TotalSize(inputs), setup.progress),
          skim_(setup.skimList ? *setup.skimList : loadedSkim_), keptPerCall_(setup.query.calls.size(), 0),
          sawSpotLine_(inputs.size(), 1) {
        result_.outcomes.resize(inputs.size());
    }

    RoadResult Run() {
        Warn(NoBearingsWarning(setup_.dataFolder));
        ReadAll();
        result_.cancelled = cancelled_;
        for (std::size_t i = 0; i < inputs_.size(); ++i) {
            if (result_.outcomes[i].error.empty()) result_.total += result_.outcomes[i].counts;
        }
        if (!result_.cancelled) {
            WarnOfTextsWithoutSpots();
            WarnOfOtherSpellings();
            WarnOfFilteredCalls();
        }
        return std::move(result_);
    }

private:
    static std::uintmax_t TotalSize(const std::vector<SpotInput>& inputs) {
        std::uintmax_t total = 0;
        for (const SpotInput& input : inputs) total += input.size;
        return total;
    }

    void Warn(const std::string& text) const {
        if (!text.empty() && setup_.warn) setup_.warn(text);
    }

    // The pool threads start first and wait while the tables load; whatever stops the
    // run here lets the started ones go before they are joined on the way out.
    void ReadAll() {
        const unsigned threads = std::max(1u, std::min<unsigned>(setup_.jobs, static_cast<unsigned>(inputs_.size())));
        std::vector<std::jthread> pool;
        try {
            for (unsigned t = 0; t < threads; ++t) pool.push_back(StartThread(setup_, [this] { Work(); }));
            LoadTables();
        } catch (...) {
            stopAll_ = true;
            gate_.Open();
            throw;
        }
        gate_.Open();
    }

    void LoadTables() {
        if (!setup_.skimList) LoadTableIfPresent(loadedSkim_, setup_.dataFolder / "skim.txt");
        LoadTableIfPresent(country_, setup_.dataFolder / "ctybasic.txt");
        // A sorted list sorts itself on its first read: here, once, before the
        // threads share the lists read-only.
        skim_.Count();
        country_.Count();
        Warn(SkimGridWarning(skim_, setup_.refGrid));
        if (setup_.tablesLoaded) setup_.tablesLoaded(skim_, country_);
        tables_.emplace(setup_.query.calls, setup_.refGrid, skim_, country_);
    }

    // One pool thread: its searcher and line reader serve one input after another.
    void Work() {
        gate_.Wait();
        if (stopAll_) return;
        const std::unique_ptr<CrOrLfLineReader> reader = NewSpotLineReader();
        SpotSearcher searcher(setup_.query, *tables_);
        for (std::size_t i = order_.Take(); i < inputs_.size(); i = order_.Take()) Read(i, searcher, *reader);
        const std::lock_guard lock(keptGuard_);
        for (std::size_t c = 0; c < keptPerCall_.size(); ++c) keptPerCall_[c] += searcher.KeptPerCall()[c];
    }

    void Read(std::size_t i, SpotSearcher& searcher, CrOrLfLineReader& reader) {
        const SpotInput& input = inputs_[i];
        InputOutcome& outcome = result_.outcomes[i];
        InputProgress progress(progress_, input.size);
        bool searching = false;  // a failure from here on leaves counts of what was read
        try {
            if (cancelled_ || setup_.cancel.stop_requested()) throw SearchCancelled{};
            reader.Restart(OpenSpotInput(input));
            const std::unique_ptr<SpotSink> sink = makeSink_(i, input);
            std::optional<FilteredSink> filtered;
            if (Filtering()) filtered.emplace(*sink, *setup_.filter, setup_.query.calls.size());
            SpotSink& target = filtered ? static_cast<SpotSink&>(*filtered) : *sink;
            searching = true;
            const SearchResult found =
                searcher.Search(reader, target, setup_.cancel, [&](std::uintmax_t bytes) { progress.Reach(bytes); });
            searching = false;
            if (filtered) AddFilterCounts(filtered->CountsByCall());
            outcome.counts = found.counts;
            if (std::string w = NulWarning(found.nulLine, input.Name()); !w.empty()) {
                outcome.warnings.push_back(std::move(w));
            }
            sawSpotLine_[i] = found.sawSpotLine;
            sink->Finish(outcome.counts);
        } catch (const SearchCancelled&) {
            cancelled_ = true;
            outcome.error = "cancelled";
            if (searching) outcome.counts = searcher.LastCounts();
        } catch (const std::exception& e) {
            outcome.error = e.what();
            if (searching) outcome.counts = searcher.LastCounts();
        }
        reader.Restart(nullptr);  // the input's file and inflater go; the buffer stays
        progress.Reach(input.size);
        if (setup_.inputRead) setup_.inputRead(i, outcome);
    }

    // An input read to its end that kept nothing and showed no spot line among the
    // lines looked at is read again, to its end, for one.
    void WarnOfTextsWithoutSpots() {
        for (std::size_t i = 0; i < inputs_.size(); ++i) {
            InputOutcome& outcome = result_.outcomes[i];
            if (!outcome.error.empty() || outcome.counts.kept != 0 || sawSpotLine_[i]) continue;
            try {
                if (!HoldsSpotLine(inputs_[i])) outcome.warnings.push_back(NotSpotsWarning(inputs_[i]));
            } catch (const std::exception&) {
                // It was read once already; a second reading's trouble is no news.
            }
        }
    }

    void WarnOfOtherSpellings() {
        std::vector<SpotInput> read;
        for (std::size_t i = 0; i < inputs_.size(); ++i) {
            if (result_.outcomes[i].error.empty()) read.push_back(inputs_[i]);
        }
        for (std::size_t c = 0; c < keptPerCall_.size(); ++c) {
            const std::string& call = setup_.query.calls[c];
            if (keptPerCall_[c] != 0) continue;
            try {
                Warn(NoSpotWarning(CountOtherSpellings(read, setup_.query.side, call)));
            } catch (const std::exception&) {
            }
        }
    }

    bool Filtering() const { return setup_.filter && !setup_.filter->Empty(); }

    void AddFilterCounts(const std::vector<FilteredSink::Counts>& counts) {
        const std::lock_guard lock(keptGuard_);
        for (std::size_t c = 0; c < counts.size(); ++c) {
            filterCounts_[c].before += counts[c].before;
            filterCounts_[c].passed += counts[c].passed;
            filterCounts_[c].unknownMode += counts[c].unknownMode;
        }
    }

    void WarnOfFilteredCalls() {
        if (!Filtering()) return;
        for (std::size_t c = 0; c < filterCounts_.size(); ++c) {
            Warn(UnknownModeWarning(setup_.query.calls[c], filterCounts_[c]));
            Warn(NoSpotPassesWarning(setup_.query.calls[c], *setup_.filter, filterCounts_[c]));
        }
    }

    const std::vector<SpotInput>& inputs_;
    const RoadSetup& setup_;
    const SinkMaker& makeSink_;
    InputOrder order_;
    RoadProgress progress_;
    LineList loadedSkim_{LineList::Order::Sorted};
    LineList country_{LineList::Order::Sorted};
    const LineList& skim_;
    std::optional<BearingTables> tables_;  // built once the lists are loaded, then only read
    StartGate gate_;
    std::atomic<bool> stopAll_{false};  // the tables failed, or a thread could not start
    std::atomic<bool> cancelled_{false};
    std::mutex keptGuard_;
    std::vector<std::size_t> keptPerCall_;
    std::vector<FilteredSink::Counts> filterCounts_{setup_.query.calls.size()};  // by call, under keptGuard_
    std::vector<char> sawSpotLine_;  // by input; not vector<bool>: threads write it
    RoadResult result_;
};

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
    return RoadRun(inputs, setup, makeSink).Run();
}

}  // namespace tarvonel
