#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "spotconv/spot_road.h"

namespace tarvonel::cli {

// What every command that reads spot files takes: the inputs, the side and call
// (--beacon CALL or --heard CALL, exactly one), the grid, the data folder and the jobs.
struct SpotOptions {
    std::vector<std::string> spotFiles;
    std::vector<std::string> beacon;  // one call, or `calls` of them
    std::vector<std::string> heard;
    std::string grid;
    std::string dataFolder;
    std::string jobs;  // checked by hand for a plain message; not given: one per core, up to 16

    Side TheSide() const { return heard.empty() ? Side::Beacon : Side::Heard; }
    const std::vector<std::string>& Calls() const { return heard.empty() ? beacon : heard; }
    std::vector<std::filesystem::path> Files() const;
    unsigned Jobs() const;  // 1..64; one per core, up to 16, when not given
    // The road's setup: query, grid, data folder and jobs.
    RoadSetup Setup() const;
};

// Adds the options. `calls` is how many calls --beacon and --heard take (1, or 2 for
// a comparison).
void AddSpotOptions(CLI::App& command, SpotOptions& options, int calls = 1);

// Checks what the parser cannot: exactly one side given, calls not empty and (for
// two) different, --jobs a whole number from 1 to 64, the data folder a folder.
// Raises a usage error (CLI::ValidationError), or AppError for the folder.
void CheckSpotOptions(const SpotOptions& options);

}  // namespace tarvonel::cli
