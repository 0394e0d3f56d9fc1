/*
 * Turns the results of a reading into warnings and errors, and expands the given files into one
 * flat list of inputs. Outcomes and damaged counts are matched to the inputs by index, so these
 * lists must run in the same order.
 */
#include "tally_reading.h"

namespace tarvonel {

void ReportOutcomes(const RoadResult& result, const std::vector<SpotInput>& inputs, const RoadSetup& setup) {
    if (result.cancelled) throw RunCancelled();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (setup.warn) {
            for (const std::string& warning : result.outcomes[i].warnings) setup.warn(warning);
        }
    }
    // A second loop, so that the warnings of all inputs are handed over before an error ends the
    // run. The error raised is the first in input order.
    for (const InputOutcome& outcome : result.outcomes) {
        if (!outcome.error.empty()) throw AppError(outcome.error);
    }
}

void WarnOfDamagedLines(const std::vector<SpotInput>& inputs, const std::vector<DamagedLines>& damaged,
                        const RoadSetup& setup) {
    if (!setup.warn) return;
    const std::int64_t lastDay = SpotChecks(SecondsNow()).LastDay();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (std::string text = DamagedWarning(inputs[i].Name(), damaged[i], lastDay); !text.empty()) setup.warn(text);
    }
}

std::vector<SpotInput> ExpandSpotInputs(const std::vector<std::filesystem::path>& files) {
    std::vector<SpotInput> inputs;
    for (const std::filesystem::path& file : files) {
        for (SpotInput& input : ExpandSpotInput(file)) inputs.push_back(std::move(input));
    }
    return inputs;
}

}  // namespace tarvonel
