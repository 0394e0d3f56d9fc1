#pragma once

#include <filesystem>
#include <string>

#include "common/platform_file.h"

namespace tarvonel {

// Why nothing may be written at `target`, or empty text: an existing entry that is
// no regular file (a folder, a device, a named pipe, a socket; a link is followed),
// or a place among the system's devices (/dev), where a new name could become one.
std::string TargetProblem(const std::filesystem::path& target);

// Where a body lands while it arrives: a new folder beside the target,
// "<name>.<8 hex digits>.download", holding a file of the target's own name. The
// replace is then a rename within one file system, and the body's checks see the
// name the file will have (a day's zip is recognised by its ".zip").
struct DownloadPlace {
    std::filesystem::path folder;
    std::filesystem::path file;
};

// Creates the place for `target` and opens its file for writing. nullptr on
// failure, with `failure` saying what could not be created and why.
FileHandle CreateDownloadPlace(const std::filesystem::path& target, DownloadPlace& place, std::string& failure);

// Removes the file and its folder; what is already gone is no failure.
void RemoveDownloadPlace(const DownloadPlace& place);

// A run that was killed mid-download left its place (or, from older versions, a
// temporary file "<name>.<8 hex digits>.download") in `folder`. One from a run that
// may still be going (younger than a day) is left alone, and so is a folder that
// holds anything but the one file a download puts there.
void RemoveStaleDownloads(const std::filesystem::path& folder);

}  // namespace tarvonel
