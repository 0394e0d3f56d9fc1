/*
 * Runs one reference download from a table that ties each list to its file name, URL path, host
 * setting and body check. The URL comes from the caller or is built from the table row, the row's
 * check joins the caller's options, and the outcome goes to the reporter. For the country file, a
 * conversion of the copy on disk follows whether or not the download succeeded.
 */
#include "reference_commands.h"

#include "refdata/body_checks.h"
#include "refdata/cty_convert.h"

namespace tarvonel {

namespace {

struct ReferenceSource {
    ReferenceFile file;
    const char* fileName;  // in the data folder, and in the memo lines
    const char* urlPath;
    // A pointer to member, so the table stays constant while the host is read from the
    // ReferenceHosts passed with each call.
    std::string ReferenceHosts::*host;
    std::string (*problem)(const std::filesystem::path&);  // why a body is not this file
};

constexpr ReferenceSource kSources[] = {
    {ReferenceFile::Calls, "calls.txt", "/web/images/UserFiles/File/RBNinfo/calls.txt", &ReferenceHosts::makerHost,
     &CallsProblem},
    {ReferenceFile::VkCalls, "basicVKinfo.txt", "/web/images/UserFiles/File/RBNinfo/basicVKinfo.txt",
     &ReferenceHosts::makerHost, &VkInfoProblem},
    {ReferenceFile::Cty, "cty.dat", "/cty/cty.dat", &ReferenceHosts::countryHost, &CtyDatProblem},
};

const ReferenceSource& SourceOf(ReferenceFile file) {
    for (const ReferenceSource& source : kSources) {
        if (source.file == file) return source;
    }
    return kSources[0];  // every enumerator has its row
}

}  // namespace

std::string ReferenceUrl(const ReferenceHosts& hosts, ReferenceFile file) {
    const ReferenceSource& source = SourceOf(file);
    const std::string& host = hosts.*source.host;
    if (host.empty()) return {};
    // urlPath begins with a slash, so the host must be a bare name without scheme or trailing
    // slash.
    return "https://" + host + source.urlPath;
}

bool RunDownloadCommand(const HttpsTransport& transport, ReferenceFile file, const ReferenceHosts& hosts,
                        const std::string& url, const std::filesystem::path& dataFolder,
                        const DownloadOptions& options, RunReporter& reporter) {
    const ReferenceSource& source = SourceOf(file);
    reporter.ClearLog();
    reporter.Log(std::string("Starting ") + source.fileName + " download");

    const std::string fullUrl = url.empty() ? ReferenceUrl(hosts, file) : url;
    // A copy: the caller's options stay untouched, and the check, size limit and progress set
    // below replace whatever they held.
    DownloadOptions checked = options;
    checked.check = source.problem;
    checked.maxBytes = kMaxListBytes;
    checked.progress = [&reporter, &source](std::uint64_t received, std::uint64_t expected) {
        reporter.ShowTransfer(source.fileName, received, expected);
    };
    const DownloadResult result = fullUrl.empty()
                                      ? DownloadResult{false, std::string("no server is set for ") + source.fileName}
                                      : DownloadToFile(transport, fullUrl, dataFolder / source.fileName, checked);
    if (result.ok) {
        reporter.Log("Done..");
    } else {
        reporter.LogError("Download failed: " + result.reason);
    }

    // A failed download leaves the earlier cty.dat in place, and converting it
    // still gives the table the user asked for.
    if (file == ReferenceFile::Cty) {
        reporter.Log("Starting ctybasic.txt conversion");
        ConvertCtyFile(dataFolder);
        reporter.Log("Done..");
    }
    // The download's result alone: converting the earlier cty.dat does not turn a failure into
    // success, and a conversion that fails throws before this line.
    return result.ok;
}

}  // namespace tarvonel
