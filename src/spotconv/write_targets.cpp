#include "write_targets.h"

#include <cstdint>
#include <system_error>
#include <unordered_map>

#include "common/app_error.h"
#include "common/file_writer.h"
#include "common/path_text.h"

namespace tarvonel {

void CheckWriteTargets(const std::vector<SpotInput>& inputs, const std::vector<std::filesystem::path>& targets,
                       const std::filesystem::path& dataFolder) {
    // The tables ReadSpots (and the window's run, for skim.txt) loads.
    const std::vector<std::filesystem::path> tables{dataFolder / "skim.txt", dataFolder / "ctybasic.txt"};
    // Two names of one file give one size, so a target is compared only with the
    // inputs of its size: a year of zips and their outputs is checked in a look-up
    // per file, not in every input for every target (some 500,000 file look-ups).
    std::unordered_multimap<std::uintmax_t, const std::filesystem::path*> inputsBySize;
    const std::filesystem::path* last = nullptr;
    for (const SpotInput& input : inputs) {
        // The members of one zip come one after another: their file is looked up once.
        if (last != nullptr && *last == input.file) continue;
        last = &input.file;
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(input.file, error);
        if (!error) inputsBySize.emplace(size, &input.file);
    }
    for (const std::filesystem::path& target : targets) {
        if (target.empty()) continue;
        CheckFileTarget(target);
        CheckNotRead(target, tables);
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(target, error);
        if (error) continue;  // no file there yet: no input either
        const auto [first, last] = inputsBySize.equal_range(size);
        for (auto input = first; input != last; ++input) {
            if (std::filesystem::equivalent(*input->second, target, error)) {
                throw AppError("\"" + PathText(target) + "\" is the input itself: it would be overwritten while it "
                               "is read; rename the input or write somewhere else");
            }
        }
    }
}

}  // namespace tarvonel
