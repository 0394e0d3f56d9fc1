#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "common/byte_source.h"
#include "spot_input.h"

namespace tarvonel {

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail);

// The zip half of spot inputs: with libzip, or in a build without it, a refusal.
std::vector<SpotInput> ExpandZip(const std::filesystem::path& path, std::uint64_t largestMember);
std::unique_ptr<ByteSource> OpenZipMember(const SpotInput& input);

}  // namespace tarvonel
