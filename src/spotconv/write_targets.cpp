#include "write_targets.h"

#include <system_error>

#include "common/app_error.h"
#include "common/file_writer.h"
#include "common/path_text.h"

namespace tarvonel {

void CheckWriteTargets(const std::vector<SpotInput>& inputs, const std::vector<std::filesystem::path>& targets) {
    for (const std::filesystem::path& target : targets) {
        if (target.empty()) continue;
        CheckFileTarget(target);
        for (const SpotInput& input : inputs) {
            std::error_code error;
            if (std::filesystem::equivalent(input.file, target, error)) {
                throw AppError("\"" + PathText(target) + "\" is the input itself: it would be overwritten while it "
                               "is read; rename the input or write somewhere else");
            }
        }
    }
}

}  // namespace tarvonel
