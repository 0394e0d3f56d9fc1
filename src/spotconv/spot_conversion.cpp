/*
 * Turns spot inputs into converted lines on a pool of threads and hands them to sinks made by the
 * caller. ConvertSpotInputs loads the two reference tables on the calling thread while each worker
 * opens its first input; a latch holds the workers back until the tables are ready to be shared.
 * Each worker then takes inputs from a common atomic counter and runs ConvertSpotText on them,
 * writing only to the outcome of the input it took. The small functions between are checks and
 * warnings about names, folders and targets.
 */
#include "spot_conversion.h"

#include <algorithm>
#include <atomic>
#include <latch>
#include <mutex>
#include <numeric>
#include <system_error>
#include <thread>

#include "common/app_error.h"
#include "common/path_text.h"
#include "spotconv/beacon_line_finder.h"
#include "spotconv/date_rewrite.h"
#include "spotconv/output_name.h"

namespace tarvonel {

namespace {

// The text in double quotes, as messages name files.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace

ConversionCounts& ConversionCounts::operator+=(const ConversionCounts& other) {
    linesRead += other.linesRead;
    kept += other.kept;
    bearings += other.bearings;
    return *this;
}

// The line and fix inside a KeptSpot are views of data that the next round replaces, so `keep`
// must copy whatever it wants to hold longer.
ConversionCounts ConvertSpotText(BeaconLineFinder& finder, BearingIndex& bearings,
                                 const std::function<void(const KeptSpot&)>& keep) {
    ConversionCounts counts;
    std::string converted;
    std::string_view line;
    std::uintmax_t bytesRead = 0;
    while (finder.Next(line, bytesRead)) {
        converted = RewriteSpotDate(line);
        const PartnerFix& fix = bearings.Locate(line);
        if (!fix.bearing.empty()) {
            converted += ',';
            converted += fix.bearing;
            ++counts.bearings;
        }
        ++counts.kept;
        keep(KeptSpot{converted, fix, bytesRead});
    }
    // Taken after the loop, when the finder has also counted the lines behind the last kept one.
    counts.linesRead = finder.LinesRead();
    return counts;
}

std::unique_ptr<BeaconLineFinder> StartFinding(const SpotInput& input, const std::string& beaconCall) {
    return std::make_unique<BeaconLineFinder>(std::make_unique<CrOrLfLineReader>(OpenSpotInput(input)), beaconCall);
}

std::string NulWarning(std::size_t nulLine, const std::string& inputName) {
    if (nulLine == 0) return {};
    return Quoted(inputName) + ": the text ends at a NUL character on line " + std::to_string(nulLine) +
           "; the rest of the file was not read";
}

// Either table alone is enough to stay silent. The error code keeps a folder that cannot be
// examined from raising; it counts as holding neither file.
std::string NoBearingsWarning(const std::filesystem::path& dataFolder) {
    std::error_code error;
    if (std::filesystem::exists(dataFolder / "skim.txt", error) ||
        std::filesystem::exists(dataFolder / "ctybasic.txt", error)) {
        return {};
    }
    return "the data folder " + Quoted(PathText(dataFolder)) +
           " holds neither skim.txt nor ctybasic.txt: no bearings can be added";
}

void CheckNotOverInput(const SpotInput& input, const std::filesystem::path& target) {
    std::error_code error;
    // With an error code, a target that does not exist yet simply compares as different, so a new
    // output passes.
    if (std::filesystem::equivalent(input.file, target, error)) {
        throw AppError(Quoted(PathText(target)) + " is the input itself: it would be overwritten while it is "
                       "read; rename the input or convert it from another folder");
    }
#ifndef _WIN32
    // A device or a pipe named like /dev/stdin gets its output beside it: never there.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(target.parent_path(), error);
    // Links are resolved before this test. The slash after "/dev" matters: a folder such as
    // "/devices" must not be refused.
    if (!error && (folder == "/dev" || folder.string().starts_with("/dev/"))) {
        throw AppError("Will not write " + Quoted(PathText(target)) + " into /dev: copy the spot file to a folder first");
    }
#endif
}

// For HA6PX the name "day HA6PX.csv" matches; " HA6PX.csv" alone does not, since something must
// stand before the tail. Letter case counts.
bool IsConvertedFor(const SpotInput& input, std::string_view beaconCall) {
    const std::string name = PathText(input.asPath.filename());
    std::string tail(1, ' ');
    tail += beaconCall;
    tail += ".csv";
    return name.size() > tail.size() && name.ends_with(tail);
}

// This form of exists raises when the path cannot be examined, so such a table is not mistaken for
// a missing one.
void LoadTableIfPresent(LineList& list, const std::filesystem::path& path) {
    if (std::filesystem::exists(path)) list.LoadFromFile(path);
}

std::vector<InputOutcome> ConvertSpotInputs(
    const std::vector<SpotInput>& inputs, const ConversionSetup& setup, unsigned jobs,
    const std::function<std::unique_ptr<SpotSink>(std::size_t index, const SpotInput& input)>& makeSink,
    const std::function<void(std::uintmax_t done, std::uintmax_t total)>& progress) {
    std::vector<InputOutcome> outcomes(inputs.size());
    std::uintmax_t totalBytes = 0;
    for (const SpotInput& input : inputs) totalBytes += input.size;
    std::atomic<std::uintmax_t> doneBytes{0};
    // The largest inputs go first, so that no thread is left alone with a big day at
    // the end while the others idle.
    std::vector<std::size_t> order(inputs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sizes 10, 50 and 50 give the order 1, 2, 0: the stable sort keeps equal sizes in their input
    // order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return inputs[a].size > inputs[b].size; });
    std::atomic<std::size_t> nextInput{0};  // in `order`
    std::mutex progressGuard;
    int shownPercent = -1;
    // Called by all workers. The total is checked for zero before the division, and 1,999 of
    // 10,000 bytes count as 19 percent. The callback runs under the lock, so a slow one delays the
    // other threads that report.
    auto report = [&](std::uintmax_t done) {
        if (!progress || totalBytes == 0) return;
        const int percent = static_cast<int>(std::min<std::uintmax_t>(done, totalBytes) * 100 / totalBytes);
        const std::lock_guard<std::mutex> lock(progressGuard);
        if (percent == shownPercent) return;
        shownPercent = percent;
        progress(std::min<std::uintmax_t>(done, totalBytes), totalBytes);
    };

    LineList skimList(LineList::Order::Sorted);
    LineList countryList(LineList::Order::Sorted);
    std::latch tablesLoaded(1);
    // A plain bool is enough: opening the latch makes the write visible to every thread that
    // waited on it.
    bool tablesFailed = false;  // written before tablesLoaded opens

    // Each call moves the counter on, so no two threads get the same input; inputs.size() means
    // that none is left.
    auto take = [&] {
        const std::size_t next = nextInput++;
        return next < order.size() ? order[next] : inputs.size();
    };
    auto work = [&] {
        std::size_t i = take();
        // The first input is read (or inflated) and searched while the tables load.
        std::unique_ptr<BeaconLineFinder> early;
        if (i < inputs.size()) {
            try {
                early = StartFinding(inputs[i], setup.beaconCall);
            } catch (const std::exception& e) {
                // The loop below sees this error and skips the conversion, but still counts the
                // input's bytes as done.
                outcomes[i].error = e.what();
            }
        }
        tablesLoaded.wait();
        if (tablesFailed) return;
        // Built only after the wait, because until then the calling thread is still filling and
        // sorting the lists.
        BearingIndex bearings(setup.beaconCall, setup.refGrid, skimList, countryList);
        for (; i < inputs.size(); i = take()) {
            const SpotInput& input = inputs[i];
            InputOutcome& outcome = outcomes[i];
            std::uintmax_t counted = 0;  // bytes of this input already in doneBytes
            // Adds only what is new: for an input of 1,000 bytes, calls with 400, 700 and 1,000
            // add 400, 300 and 300. The cap keeps an input from adding more than its share of the
            // total.
            auto advance = [&](std::uintmax_t bytes) {
                bytes = std::min<std::uintmax_t>(bytes, input.size);
                if (bytes > counted) report(doneBytes += bytes - counted);
                counted = bytes;
            };
            if (outcome.error.empty()) {
                try {
                    // Only the first round can find `early` set; the move empties it, so later
                    // rounds open their own input. The finder comes before the sink, so an input
                    // that cannot be opened gets no sink.
                    const std::unique_ptr<BeaconLineFinder> finder =
                        early ? std::move(early) : StartFinding(input, setup.beaconCall);
                    const std::unique_ptr<SpotSink> sink = makeSink(i, input);
                    outcome.counts = ConvertSpotText(*finder, bearings, [&](const KeptSpot& spot) {
                        sink->Keep(spot);
                        advance(spot.bytesRead);
                    });
                    if (std::string warning = NulWarning(finder->NulLine(), input.Name()); !warning.empty()) {
                        outcome.warnings.push_back(std::move(warning));
                    }
                    // An error while lines are being kept skips this call and leaves the counts at
                    // zero; an error raised here leaves the counts and warnings in place beside
                    // the error.
                    sink->Finish(outcome.counts);
                } catch (const std::exception& e) {
                    outcome.error = e.what();
                }
            }
            early.reset();
            // Runs after a failure too, so that the progress can still reach the full total.
            advance(input.size);
        }
    };

    {
        // 8 jobs for 3 inputs start 3 threads. With 0 jobs or no inputs one thread still starts;
        // without inputs it finds no work, but the tables are loaded all the same.
        const unsigned threads = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(inputs.size())));
        // Declared in a block of its own: its end joins the threads, so the outcomes are complete
        // before they are returned.
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
        try {
            LoadTableIfPresent(skimList, setup.dataFolder / "skim.txt");
            LoadTableIfPresent(countryList, setup.dataFolder / "ctybasic.txt");
            // A sorted list sorts itself on its first read: here, once, before the
            // threads share the lists read-only.
            skimList.Lines();
            countryList.Lines();
        } catch (...) {
            // The flag must be set before the latch opens, and the latch must open before the
            // throw: the pool's destructor joins threads that would otherwise wait for ever.
            tablesFailed = true;
            tablesLoaded.count_down();
            throw;  // the pool's threads end and are joined on the way out
        }
        tablesLoaded.count_down();
    }
    return outcomes;
}

}  // namespace tarvonel
