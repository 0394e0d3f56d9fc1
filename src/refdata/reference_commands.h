#pragma once

#include <filesystem>
#include <string>

#include "common/defaults.h"
#include "common/run_reporter.h"
#include "fetch/download.h"

namespace tarvonel {

// Where the reference lists are fetched from. An empty host means "not set".
struct ReferenceHosts {
    std::string countryHost = defaults::kCountryHost;  // cty.dat publisher
    std::string makerHost = defaults::kMakerHost;      // calls.txt, basicVKinfo.txt
};

enum class ReferenceFile { Calls, VkCalls, Cty };

// Full https URL of a reference file, or empty when its host is not set.
std::string ReferenceUrl(const ReferenceHosts& hosts, ReferenceFile file);

// The three download commands of the window and of `tarvonel-cli fetch`, memo lines
// included, fetching through `transport`. `url` overrides the URL built from the hosts when not empty. Return
// true when the download succeeded. The cty command goes on to convert whatever
// cty.dat holds (and may throw from that conversion).
bool RunDownloadCommand(const HttpsTransport& transport, ReferenceFile file, const ReferenceHosts& hosts,
                        const std::string& url, const std::filesystem::path& dataFolder,
                        const DownloadOptions& options, RunReporter& reporter);

}  // namespace tarvonel
