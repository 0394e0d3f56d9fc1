#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "analysis/filter_values.h"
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
    FilterTexts filters;  // as typed (--band 20m,40m ...); empty: not given

    Side TheSide() const { return heard.empty() ? Side::Beacon : Side::Heard; }
    const std::vector<std::string>& Calls() const { return heard.empty() ? beacon : heard; }
    std::vector<std::filesystem::path> Files() const;
    unsigned Jobs() const;  // 1..64; one per core, up to 16, when not given
    // The road's setup: query, grid, data folder, jobs and filter.
    RoadSetup Setup() const;
    // The filters given; raises a usage error for a value that names nothing.
    SpotFilter Filter() const;
};

// "# 20m · CW · EU skimmers\n": the comment line that ends a table made with
// filters; empty text without one.
std::string FilterCommentLine(const SpotOptions& options);

// Adds the options, the filters among them. `calls` is how many calls --beacon and
// --heard take (1, or 2 for a comparison).
void AddSpotOptions(CLI::App& command, SpotOptions& options, int calls = 1);

// Adds the filters (--band, --mode, --type, --from, --to, --hours, --de-cont,
// --dx-cont, --skimmer or --partner, --min-snr), in their own group of the help.
void AddFilterOptions(CLI::App& command, FilterTexts& filters);

// The filter `filters` choose for `side`; a usage error for a value that names
// nothing, or a choice the side has not.
SpotFilter FilterOf(const FilterTexts& filters, Side side);

// Checks what the parser cannot: exactly one side given, calls not empty and (for
// two) different, --jobs a whole number from 1 to 64, the data folder a folder.
// Raises a usage error (CLI::ValidationError), or AppError for the folder.
void CheckSpotOptions(const SpotOptions& options);

}  // namespace tarvonel::cli
