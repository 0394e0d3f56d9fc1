// Temporary bodies so every front end links while the reference data is built.
#include "common/app_error.h"
#include "refdata/cty_convert.h"
#include "refdata/download.h"
#include "refdata/reference_commands.h"
#include "refdata/skim_build.h"

namespace tarvonel {

// Stands in for the reference data commands without touching disk or network: three throw
// AppError, while the others hand back a failed, false or empty result.
void BuildSkimFile(const std::filesystem::path&, const std::string&, const std::string&, RunReporter&) {
    throw AppError("not built yet");
}
std::size_t ConvertCtyFile(const std::filesystem::path&) { throw AppError("not built yet"); }
DownloadResult DownloadToFile(const std::string&, const std::filesystem::path&, const DownloadOptions&) {
    // Failure travels in the returned value here, so a caller that only catches exceptions would
    // miss it.
    return {false, "not built yet"};
}
// False whether or not the file exists; nothing is removed.
bool ForceDeleteFile(const std::filesystem::path&) { return false; }
std::string ReferenceUrl(const ReferenceHosts&, ReferenceFile) { return {}; }
bool RunDownloadCommand(ReferenceFile, const ReferenceHosts&, const std::string&, const std::filesystem::path&,
                        const DownloadOptions&, RunReporter&) {
    throw AppError("not built yet");
}

}  // namespace tarvonel
