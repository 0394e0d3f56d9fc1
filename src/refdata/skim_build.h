#pragma once

#include <filesystem>
#include <string>

#include "common/run_reporter.h"

namespace tarvonel {

// Builds dataFolder/skim.txt from skimmers.txt, calls.txt and basicVKinfo.txt.
// Logs "Starting skim data" ... "Done..", shows Count::VkLines and Count::SkimLines.
void BuildSkimFile(const std::filesystem::path& dataFolder, const std::string& beaconCall,
                   const std::string& refGrid, RunReporter& reporter);

// dataFolder/skimmers.txt, which the user makes from the RBN nodes page. The front
// ends check that it exists before building: the window quietly does nothing
// without it, the command line says so.
std::filesystem::path SkimmersFile(const std::filesystem::path& dataFolder);

}  // namespace tarvonel
