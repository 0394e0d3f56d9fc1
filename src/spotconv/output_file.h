#pragma once

#include <filesystem>
#include <string_view>

namespace tarvonel {

// Writes a converted file so that a kill or a full disk never leaves it cut short:
// the bytes go to a temp file in the same folder, which is flushed and then renamed
// over `path`. On failure the temp file is removed and an earlier file stays as it
// was. Raises "Cannot create file "%s". %s".
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tarvonel
