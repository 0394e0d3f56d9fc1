/*
 * Downloads reference lists and, through a nested subcommand, archive days. The parser fills one
 * options object for the plain form and another for `day`, and the callbacks pass them to RunFetch
 * or RunFetchDay. Since the parent's callback runs for both forms, it first has to find out which
 * one was typed.
 */
#include <map>
#include <memory>
#include <string>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/path_text.h"
#include "fetch/module_transport.h"
#include "fetch_day_command.h"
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

// The keys must match the names accepted by the FILE option below: a name allowed there but absent
// here would make at() throw std::out_of_range in RunFetch.
const std::map<std::string, ReferenceFile> kFetchable = {
    {"calls", ReferenceFile::Calls}, {"vkcalls", ReferenceFile::VkCalls}, {"cty", ReferenceFile::Cty}};

int RunFetch(const FetchOptions& options) {
    PrintReporter reporter;
    DownloadOptions download;
    download.extraCaFile = PathFromText(options.caFile);
    const bool fetched = RunDownloadCommand(ModuleHttpsTransport(), kFetchable.at(options.which), ReferenceHosts{},
                                            options.url, PathFromText(options.dataFolder), download, reporter);
    return fetched ? kExitOk : kExitFailure;
}

}  // namespace

void AddFetchCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<FetchOptions>();
    CLI::App* command = app.add_subcommand(
        "fetch",
        "Download a raw reference list over HTTPS into the data folder; a failed download\n"
        "keeps the earlier copy. \"cty\" then converts cty.dat into ctybasic.txt.\n"
        "\"fetch day\" downloads RBN archive days (see tarvonel-cli fetch day --help).\n"
        "Example: tarvonel-cli fetch cty --data ~/rbn");
    command->add_option("FILE", options->which, "calls, vkcalls or cty")
        ->check(CLI::IsMember({"calls", "vkcalls", "cty"}));
    AddDataOption(*command, options->dataFolder)->check(NonEmpty());
    command->add_option("--url", options->url,
                        "Fetch from this https URL instead (a mirror), e.g. --url https://example.org/cty.dat")
        ->check(NonEmpty());
    command->add_option("--cacert", options->caFile,
                        "Also trust the certificate authority in this PEM file, e.g. --cacert mirror-ca.pem")
        ->check(NonEmpty());
    // The subcommand is optional, so both `fetch cty` and `fetch day` parse.
    command->require_subcommand(0, 1);

    // The parser holds references into this object, and the copy in the day callback keeps it
    // alive until the command runs.
    auto dayOptions = std::make_shared<FetchDayOptions>();
    CLI::App* day = AddFetchDayCommand(*command, *dayOptions);
    day->callback([dayOptions, &exitCode] { exitCode = RunFetchDay(*dayOptions); });

    command->callback([options, day, &exitCode] {
        // The day callback sets the exit code itself. Without this return, `fetch day` would go on
        // to the FILE test and be refused for the missing name.
        if (day->parsed()) return;
        // FILE can't be marked as required on the option, because `fetch day` has none; its
        // absence is therefore reported here.
        if (options->which.empty()) throw CLI::RequiredError("FILE (calls, vkcalls or cty) or day");
        exitCode = RunFetch(*options);
    });
}

}  // namespace tarvonel::cli
