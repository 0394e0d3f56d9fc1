#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "analysis/spot_checks.h"
#include "common/app_error.h"
#include "spotconv/spot_road.h"

namespace tarvonel {

// The error of a reading the user stopped.
class RunCancelled : public AppError {
public:
    RunCancelled() : AppError("Cancelled") {}
};

// Raises the first input's error (RunCancelled when the run was stopped), and hands
// the inputs' warnings to setup.warn.
void ReportOutcomes(const RoadResult& result, const std::vector<SpotInput>& inputs, const RoadSetup& setup);

// An analysis is a tally of kept spots: a type with Keep(const KeptSpot&),
// Merge(Tally&&) and, when it reads every line, Listen(const ListeningLine&).
// Each input fills a tally of its own, which joins the total when the input ends,
// so threads share nothing while they read and memory holds sums, not spots. The
// tally sees only the lines SpotChecks takes; `damaged`, when given, receives the
// count of the others when the input ends.
template <typename Tally>
class TallySink : public SpotSink {
public:
    TallySink(Tally local, Tally& total, std::mutex& guard, DamagedLines* damaged = nullptr)
        : local_(std::move(local)), total_(total), guard_(guard), damaged_(damaged) {}
    void Keep(const KeptSpot& spot) override {
        if (checks_.Takes(spot)) local_.Keep(spot);
    }
    void Listen(const ListeningLine& line) override {
        if constexpr (requires { local_.Listen(line); }) {
            if (checks_.TakesListening(line)) local_.Listen(line);
        }
    }
    void Finish(const ConversionCounts&) override {
        if (damaged_ != nullptr) *damaged_ = checks_.Damaged();
        const std::lock_guard lock(guard_);
        total_.Merge(std::move(local_));
    }

private:
    Tally local_;
    Tally& total_;
    std::mutex& guard_;
    DamagedLines* damaged_;
    SpotChecks checks_{SecondsNow()};
};

// Hands setup.warn a DamagedWarning for each input with damaged lines.
void WarnOfDamagedLines(const std::vector<SpotInput>& inputs, const std::vector<DamagedLines>& damaged,
                        const RoadSetup& setup);

// Reads the inputs on the road into `total`; `makeLocal(i)` makes input i's own
// tally. Raises as ReportOutcomes does: an analysis is of all its inputs or none.
// Warns of each input's damaged lines.
template <typename Tally>
void ReadIntoTally(const std::vector<SpotInput>& inputs, const RoadSetup& setup, Tally& total,
                   const std::function<Tally(std::size_t index)>& makeLocal) {
    std::mutex guard;
    std::vector<DamagedLines> damaged(inputs.size());
    const RoadResult result = ReadSpots(inputs, setup, [&](std::size_t index, const SpotInput&) {
        return std::make_unique<TallySink<Tally>>(makeLocal(index), total, guard, &damaged[index]);
    });
    ReportOutcomes(result, inputs, setup);
    WarnOfDamagedLines(inputs, damaged, setup);
}

// The spot inputs of the files and zips given, in order (ExpandSpotInput).
std::vector<SpotInput> ExpandSpotInputs(const std::vector<std::filesystem::path>& files);

}  // namespace tarvonel
