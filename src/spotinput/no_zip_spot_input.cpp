// Spot inputs in a build without libzip: csv files only.
#include "common/app_error.h"
#include "zip_spot_input.h"

namespace tarvonel {

std::vector<SpotInput> ExpandZip(const std::filesystem::path&, std::uint64_t) { throw AppError("this build reads no zip files"); }

std::unique_ptr<ByteSource> OpenZipMember(const SpotInput&) { throw AppError("this build reads no zip files"); }

}  // namespace tarvonel
