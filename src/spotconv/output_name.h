#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvonel {

// The converted file's path: beside the input, its extension replaced by a space,
// the beacon call and ".csv" ("spots.csv" -> "spots QZ7RLM.csv"). Only the
// extension at the end of the file name is replaced, and characters of the call
// that cannot stand in a file name become "_", so the output always lands beside
// the input. A name without an extension gets the suffix appended, so the input is
// never overwritten.
std::filesystem::path OutputFileName(const std::filesystem::path& input, std::string_view beaconCall);

}  // namespace tarvonel
