/*
 * Registers three subcommands that keep the reference data in the data folder: `fetch` downloads a
 * raw list, `cty` converts cty.dat, and `skim` builds skim.txt. Each has its own ReferenceArgs,
 * shared with a callback that does the work once the parser has filled them. The steps are linked
 * only through files in the folder, so `fetch cty` comes before `cty` when cty.dat is not there
 * yet. Exceptions pass out through the parse, while a download that returns false is noted with
 * MarkFailed.
 */
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "cli_commands.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/text_rules.h"
#include "print_reporter.h"
#include "refdata/cty_convert.h"
#include "refdata/reference_commands.h"
#include "refdata/skim_build.h"

namespace tarvonel::cli {

namespace {
// One struct serves all three commands, and each binds only what it needs: `cty` just the folder,
// `skim` also the grid and the beacon, `fetch` the folder, the list's name, the URL and the
// certificate file.
struct ReferenceArgs {
    std::string dataFolder;
    std::string grid;
    std::string beacon;
    std::string which;
    std::string url;
    std::string caFile;
};
}  // namespace

void AddReferenceCommands(CLI::App& app) {
    auto skimArgs = std::make_shared<ReferenceArgs>();
    CLI::App* skim = app.add_subcommand(
        "skim",
        "Build skim.txt in the data folder from skimmers.txt (the RBN nodes page, copied),\n"
        "calls.txt and basicVKinfo.txt, with bearings from the reference grid.\n"
        "Example: tarvonel-cli skim --data ~/rbn --grid JO01 --beacon G3XYZ");
    AddDataOption(*skim, skimArgs->dataFolder);
    AddGridOption(*skim, skimArgs->grid);
    // Set before the option is added: capture_default_str takes the value as it stands at that
    // moment for the help text.
    skimArgs->beacon = kDefaultBeacon;
    skim->add_option("--beacon", skimArgs->beacon,
                     "Beacon call, left out of the calls.txt and basicVKinfo.txt rows")
        ->capture_default_str();
    skim->callback([skimArgs] {
        const std::filesystem::path folder = skimArgs->dataFolder;
        // Checked before the build so that the message can tell the user which file to copy and
        // where.
        if (!std::filesystem::exists(SkimmersFile(folder))) {
            // The absolute path shows which folder was meant when --data was given as a relative
            // one.
            throw AppError("No skimmers.txt in " + std::filesystem::absolute(folder).string() +
                           ": copy the RBN nodes page into it first");
        }
        PrintReporter reporter;
        BuildSkimFile(folder, skimArgs->beacon, std::string(Trim(skimArgs->grid)), reporter);
    });

    // Separate arguments for each command, so the default beacon set for `skim` and its other
    // values never reach this one.
    auto ctyArgs = std::make_shared<ReferenceArgs>();
    CLI::App* cty = app.add_subcommand(
        "cty",
        "Convert cty.dat in the data folder into ctybasic.txt.\n"
        "Example: tarvonel-cli cty --data ~/rbn");
    AddDataOption(*cty, ctyArgs->dataFolder);
    cty->callback([ctyArgs] {
        PrintReporter reporter;
        reporter.Log("Starting ctybasic.txt conversion");
        ConvertCtyFile(ctyArgs->dataFolder);
        reporter.Log("Done..");
    });

    auto fetchArgs = std::make_shared<ReferenceArgs>();
    CLI::App* fetch = app.add_subcommand(
        "fetch",
        "Download a raw reference list over HTTPS into the data folder; a failed download\n"
        "keeps the earlier copy. \"cty\" then converts cty.dat into ctybasic.txt.\n"
        "Example: tarvonel-cli fetch cty --data ~/rbn");
    // Static, because the callback uses the map after this function has returned, and needs no
    // capture for it.
    static const std::map<std::string, ReferenceFile> kFiles = {
        {"calls", ReferenceFile::Calls}, {"vkcalls", ReferenceFile::VkCalls}, {"cty", ReferenceFile::Cty}};
    fetch->add_option("FILE", fetchArgs->which, "calls, vkcalls or cty")
        ->required()
        ->check(CLI::IsMember({"calls", "vkcalls", "cty"}));
    AddDataOption(*fetch, fetchArgs->dataFolder);
    fetch->add_option("--url", fetchArgs->url,
                      "Fetch from this https URL instead (a mirror), e.g. --url https://example.org/cty.dat");
    fetch->add_option("--cacert", fetchArgs->caFile,
                      "Also trust the certificate authority in this PEM file, e.g. --cacert mirror-ca.pem");
    fetch->callback([fetchArgs] {
        PrintReporter reporter;
        DownloadOptions options;
        // Left empty when --cacert is not given.
        options.extraCaFile = fetchArgs->caFile;
        // A false result is recorded instead of thrown, so the callback returns normally and the
        // parse goes on to its end.
        if (!RunDownloadCommand(kFiles.at(fetchArgs->which), ReferenceHosts{}, fetchArgs->url,
                                fetchArgs->dataFolder, options, reporter)) {
            MarkFailed();
        }
    });
}

}  // namespace tarvonel::cli
