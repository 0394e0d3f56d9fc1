#pragma once

#include <filesystem>
#include <vector>

#include "spotinput/spot_input.h"

namespace tarvonel {

// Refuses, before anything is read or written, a run that would write one of
// `targets` (an output, a merge, a checkpoint, a picture) onto one of its inputs,
// compared by file identity (so a link or another spelling of the name is caught),
// or onto one of the tables the reading loads from `dataFolder` (skim.txt,
// ctybasic.txt), or into a place that is no file (CheckFileTarget). Raises the first
// problem found.
void CheckWriteTargets(const std::vector<SpotInput>& inputs, const std::vector<std::filesystem::path>& targets,
                       const std::filesystem::path& dataFolder);

}  // namespace tarvonel
