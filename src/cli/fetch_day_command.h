#pragma once

#include <cstddef>
#include <string>

#include <CLI/CLI.hpp>

namespace tarvonel::cli {

struct FetchDayOptions {
    std::string dates;  // DATE or FIRST..LAST; empty for yesterday (UTC)
    std::string dataFolder;
    std::string urlTemplate;
    std::string caFile;
    bool force = false;
    bool yes = false;  // a range of more than kMostDaysUnasked days is meant
};

// A longer range is refused as a usage error unless --yes: a typing slip in a year
// must not start thousands of downloads.
inline constexpr std::size_t kMostDaysUnasked = 366;

// Fetches the RBN archive days into the data folder. Returns the exit status:
// 1 when any day failed. Throws CLI::ValidationError (a usage error) before any
// request for a malformed date, a range that runs backwards, a day the archive
// cannot hold, a URL without {date}, and a range longer than kMostDaysUnasked
// without --yes.
int RunFetchDay(const FetchDayOptions& options);

// `fetch day`, under the `fetch` command.
CLI::App* AddFetchDayCommand(CLI::App& fetch, FetchDayOptions& options);

}  // namespace tarvonel::cli
