/*
 * Expands the selected files into inputs, converts them through ConvertSpotInputs and joins the
 * kept spots into one list. Each input has its own vector, and these are joined by input index, so
 * the order does not depend on which input finishes first. One input's error makes the whole read
 * throw.
 */
#include "beacon_spots_reader.h"

#include <memory>
#include <thread>

#include "common/app_error.h"
#include "spotconv/spot_conversion.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

namespace {

// Collects one input's kept spots; each input has its own, so threads never share one.
class SpotCollector : public SpotSink {
public:
    explicit SpotCollector(std::vector<BeaconSpot>& spots) : spots_(spots) {}
    void Keep(const KeptSpot& spot) override {
        spots_.push_back(ReadBeaconSpot(spot.line, spot.fix));
    }

private:
    std::vector<BeaconSpot>& spots_;
};

}  // namespace

std::vector<BeaconSpot> ReadBeaconSpots(const SpotSelection& selection) {
    std::vector<SpotInput> inputs;
    for (const std::filesystem::path& file : selection.spotFiles) {
        for (SpotInput& input : ExpandSpotInput(file)) inputs.push_back(std::move(input));
    }
    // Sized in full before the conversion, because each collector holds a reference to its
    // element, which growing this vector would break.
    std::vector<std::vector<BeaconSpot>> perInput(inputs.size());
    const ConversionSetup setup{selection.beaconCall, selection.refGrid, selection.dataFolder};
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    const std::vector<InputOutcome> outcomes = ConvertSpotInputs(
        inputs, setup, std::max(1u, std::thread::hardware_concurrency()),
        [&](std::size_t index, const SpotInput&) { return std::make_unique<SpotCollector>(perInput[index]); },
        [](std::uintmax_t, std::uintmax_t) {});
    for (const InputOutcome& outcome : outcomes) {
        if (!outcome.error.empty()) throw AppError(outcome.error);
    }

    std::vector<BeaconSpot> spots;
    for (std::vector<BeaconSpot>& some : perInput) {
        spots.insert(spots.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
    }
    return spots;
}

}  // namespace tarvonel
