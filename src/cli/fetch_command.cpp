#include <map>
#include <memory>
#include <string>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/path_text.h"
#include "print_reporter.h"
#include "refdata/reference_commands.h"

namespace tarvonel::cli {

namespace {

struct FetchOptions {
    std::string which;
    std::string dataFolder;
    std::string url;
    std::string caFile;
};

const std::map<std::string, ReferenceFile> kFetchable = {
    {"calls", ReferenceFile::Calls}, {"vkcalls", ReferenceFile::VkCalls}, {"cty", ReferenceFile::Cty}};

int RunFetch(const FetchOptions& options) {
    PrintReporter reporter;
    DownloadOptions download;
    download.extraCaFile = PathFromText(options.caFile);
    const bool fetched = RunDownloadCommand(kFetchable.at(options.which), ReferenceHosts{}, options.url,
                                            PathFromText(options.dataFolder), download, reporter);
    return fetched ? kExitOk : kExitFailure;
}

}  // namespace

void AddFetchCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<FetchOptions>();
    CLI::App* command = app.add_subcommand(
        "fetch",
        "Download a raw reference list over HTTPS into the data folder; a failed download\n"
        "keeps the earlier copy. \"cty\" then converts cty.dat into ctybasic.txt.\n"
        "Example: tarvonel-cli fetch cty --data ~/rbn");
    command->add_option("FILE", options->which, "calls, vkcalls or cty")
        ->required()
        ->check(CLI::IsMember({"calls", "vkcalls", "cty"}));
    AddDataOption(*command, options->dataFolder);
    command->add_option("--url", options->url,
                        "Fetch from this https URL instead (a mirror), e.g. --url https://example.org/cty.dat");
    command->add_option("--cacert", options->caFile,
                        "Also trust the certificate authority in this PEM file, e.g. --cacert mirror-ca.pem");
    command->callback([options, &exitCode] { exitCode = RunFetch(*options); });
}

}  // namespace tarvonel::cli
