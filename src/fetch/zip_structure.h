#pragma once

#include <filesystem>
#include <string>

namespace tarvonel {

// What a zip's own records say about it, read without any zip library: it starts
// with a local file header, its end record sits at the end of the file (with the
// zip64 records where the end record points to them), its central directory lies
// inside the file and holds the entries the end record counts, and one of them is
// named *.csv (any case). Empty text when all of that holds, otherwise the reason
// the user reads after "Download failed: ". It cannot see damage inside a member
// (a wrong CRC): reading the members does that.
std::string ZipStructureProblem(const std::filesystem::path& zip);

}  // namespace tarvonel
