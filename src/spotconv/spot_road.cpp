#include "spot_road.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <latch>
#include <mutex>
#include <numeric>
#include <utility>

#include "common/app_error.h"
#include "common/extract_field.h"
#include "common/text_rules.h"
#include "common/utc_time.h"
#include "spotconv/road_warnings.h"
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
    return std::make_unique<SpotLineFinder>(std::make_unique<CrOrLfLineReader>(OpenSpotInput(input)), query);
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

// Field 11 as SpotTime reads it, remembering the last date read: a day's lines
// share their date, and only the time of day is read again.
class SpotTimeReader {
public:
    std::optional<std::int64_t> Read(std::string_view text) {
        if (haveDate_ && text.size() == 19 && SameDate(text.data())) return SameDay(text);
        const std::optional<std::int64_t> time = SpotTime(text);
        if (time) {
            std::memcpy(&dateHead_, text.data(), 8);
            std::memcpy(&dateTail_, text.data() + 8, 2);
            day_ = DayOf(*time) * kSecondsPerDay;
            haveDate_ = true;
        }
        return time;
    }

private:
    // "YYYY-MM-DD" as two fixed loads, not a call of memcmp for every line.
    bool SameDate(const char* text) const {
        std::uint64_t head = 0;
        std::uint16_t tail = 0;
        std::memcpy(&head, text, 8);
        std::memcpy(&tail, text + 8, 2);
        return head == dateHead_ && tail == dateTail_;
    }
    static int TwoDigits(const char* at) {
        const int high = at[0] - '0', low = at[1] - '0';
        return high < 0 || high > 9 || low < 0 || low > 9 ? -1 : high * 10 + low;
    }
    // The rules of ParseUtcTime for the part after a date it already accepted.
    std::optional<std::int64_t> SameDay(std::string_view text) const {
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
        const int hour = TwoDigits(&text[11]), minute = TwoDigits(&text[14]), second = TwoDigits(&text[17]);
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
        return day_ + hour * 3600 + minute * 60 + second;
    }

    std::uint64_t dateHead_ = 0;
    std::uint16_t dateTail_ = 0;
    std::int64_t day_ = 0;
    bool haveDate_ = false;
};

// Two short texts compared eight bytes at a time: a call of memcmp for the few
// bytes of a key costs more than the compare.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const std::size_t n = a.size();
    auto load8 = [](const char* at) {
        std::uint64_t v;
        std::memcpy(&v, at, 8);
        return v;
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (load8(a.data() + i) != load8(b.data() + i)) return false;
        }
        return load8(a.data() + n - 8) == load8(b.data() + n - 8);  // the last eight, overlapping
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// The skimmers' bearings for a query of every line: a day repeats a few hundred
// skimmers millions of times, so each one's answer is kept in an open table with a
// cheap hash, before the lookup's own table (whose answers stay where they are for
// as long as the lookup lives).
class SkimmerFixes {
public:
    explicit SkimmerFixes(BearingIndex& lookup) : lookup_(lookup), slots_(std::size_t{1} << bits_) {}

    const PartnerFix& Locate(std::string_view key) {
        const std::uint64_t hash = Hash(key);
        for (std::size_t at = hash >> (64 - bits_);; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            if (slot.fix == nullptr) {
                const PartnerFix& fix = lookup_.LocatePartner(key);
                slot = Slot{hash, std::string(key), &fix};
                if (++used_ * 2 > slots_.size()) Grow();
                return fix;
            }
            if (slot.hash == hash && SameText(slot.key, key)) return *slot.fix;
        }
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::string key;
        const PartnerFix* fix = nullptr;  // none: the slot is free
    };

    // Eight bytes at a time, each mixed in by a multiply by the golden ratio's
    // constant; a slot is chosen by the top bits, which every byte reaches (Knuth's
    // multiplicative hashing).
    static std::uint64_t Hash(std::string_view key) {
        std::uint64_t hash = key.size();
        std::size_t at = 0;
        for (; at + 8 <= key.size(); at += 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, key.data() + at, 8);
            hash = (hash ^ chunk) * 0x9E3779B97F4A7C15ull;
        }
        // The last few bytes one by one: a call of memcpy would cost more.
        std::uint64_t chunk = 0;
        for (std::size_t i = 0; at + i < key.size(); ++i) {
            chunk |= std::uint64_t{static_cast<unsigned char>(key[at + i])} << (8 * i);
        }
        return (hash ^ chunk) * 0x9E3779B97F4A7C15ull;
    }

    void Grow() {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
        ++bits_;
        for (Slot& slot : old) {
            if (slot.fix == nullptr) continue;
            std::size_t at = slot.hash >> (64 - bits_);
            while (slots_[at].fix != nullptr) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = std::move(slot);
        }
    }

    BearingIndex& lookup_;
    int bits_ = 10;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

struct Cancelled {};

// Source bytes between progress reports of a query for every line.
constexpr std::uintmax_t kProgressStep = 1 << 20;

// One thread's work on one input after another: the finder reads and searches, this
// thread looks up partners and feeds the sink.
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
            const std::optional<std::int64_t> time = times.Read(found.Field(11));
            if (everyLine) {
                sink.Listen(ListeningLine{found.Field(1), found.Field(5), time,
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
                               SpotSnr(found.Field(10)), time, fix, found.bytesRead});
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
    std::latch tablesLoaded(1);
    std::atomic<bool> stopAll{false};  // the tables failed, or a thread could not start
    std::atomic<bool> cancelled{false};
    std::mutex keptGuard;
    std::vector<std::size_t> keptPerCall(setup.query.calls.size(), 0);
    std::vector<char> sawSpotLine(inputs.size(), 1);  // not vector<bool>: threads write it

    auto work = [&] {
        std::size_t i = take();
        // The first input is read (or inflated) and searched while the tables load.
        std::unique_ptr<SpotLineFinder> early;
        if (i < inputs.size()) {
            try {
                early = StartFinding(inputs[i], setup.query);
            } catch (const std::exception& e) {
                result.outcomes[i].error = e.what();
            }
        }
        tablesLoaded.wait();
        if (stopAll) return;
        InputReader reader(setup, skimList, countryList);
        std::vector<std::size_t> kept(setup.query.calls.size(), 0);
        for (; i < inputs.size(); i = take()) {
            const SpotInput& input = inputs[i];
            InputOutcome& outcome = result.outcomes[i];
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
                    sink->Finish(outcome.counts);
                } catch (const Cancelled&) {
                    cancelled = true;
                    outcome.error = "cancelled";
                } catch (const std::exception& e) {
                    outcome.error = e.what();
                }
            }
            early.reset();
            advance(input.size);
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
            tablesLoaded.count_down();
        };
        try {
            for (unsigned t = 0; t < threads; ++t) pool.push_back(StartThread(setup, work));
            if (!setup.skimList) LoadTableIfPresent(loadedSkim, setup.dataFolder / "skim.txt");
            LoadTableIfPresent(countryList, setup.dataFolder / "ctybasic.txt");
            // A sorted list sorts itself on its first read: here, once, before the
            // threads share the lists read-only.
            skimList.Lines();
            countryList.Lines();
            if (setup.tablesLoaded) setup.tablesLoaded(skimList, countryList);
        } catch (...) {
            release();
            throw;
        }
        tablesLoaded.count_down();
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
            // Only letters have another case to be found in.
            const bool hasLetter = std::any_of(call.begin(), call.end(), [](char ch) { return AsciiUpper(ch) != AsciiLower(ch); });
            if (keptPerCall[c] != 0 || !hasLetter) continue;
            std::vector<SpotInput> read;
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                if (result.outcomes[i].error.empty()) read.push_back(inputs[i]);
            }
            try {
                warn(CaseWarning(CountOtherSpellings(read, setup.query.side, call)));
            } catch (const std::exception&) {
            }
        }
    }
    return result;
}

}  // namespace tarvonel
