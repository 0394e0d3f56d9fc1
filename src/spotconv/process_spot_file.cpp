#include "process_spot_file.h"

#include "common/app_error.h"

namespace tarvonel {

std::filesystem::path ProcessSpotFile(const SpotRun&, LineList&, RunReporter&) {
    throw AppError("not built yet");
}

}  // namespace tarvonel
