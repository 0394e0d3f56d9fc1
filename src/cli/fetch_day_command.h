#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace tarvonel::cli {

struct FetchDayOptions {
    std::string dates;  // DATE or FIRST..LAST; empty for yesterday (UTC)
    std::string dataFolder;
    std::string urlTemplate;
    std::string caFile;
    bool force = false;
};

// Fetches the RBN archive days into the data folder. Returns the exit status:
// 1 when any day failed. Throws AppError for dates the archive cannot hold and
// for a URL without {date}, before any request.
int RunFetchDay(const FetchDayOptions& options);

// `fetch day`, under the `fetch` command.
CLI::App* AddFetchDayCommand(CLI::App& fetch, FetchDayOptions& options);

}  // namespace tarvonel::cli
