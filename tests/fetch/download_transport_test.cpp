// The download around the transfer (temporary file, replace, keep the earlier copy)
// with stand-in transports, so it runs in every build, with or without an HTTPS
// client.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fetch/download.h"
#include "fetch/https_transport.h"
#include "test_support.h"

namespace tarvonel {
namespace {

namespace fs = std::filesystem;
using test::FileNamesIn;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

const std::string kEarlierCopy = "earlier copy\r\n";
const std::string kBody = "K1AB,FN42\r\nQZ7RLM,QF55\r\n";

// Writes `body` and answers `reason`, as a transfer that got that far would.
HttpsTransport Serving(std::string body, std::string reason = {}) {
    return [body, reason](const std::string&, std::FILE* file, const HttpsSettings&) {
        std::fwrite(body.data(), 1, body.size(), file);
        return TransferResult{reason, reason.empty() ? 200 : 0};
    };
}

struct TransportCase {
    const char* name;
    const char* body;
    const char* reason;     // what the transport answers
    bool readOnlyTarget;
    bool ok;
    const char* expectedReason;
};

class DownloadAroundTransport : public ::testing::TestWithParam<TransportCase> {};

TEST_P(DownloadAroundTransport, ReplacesOnlyAfterAGoodTransfer) {
    const TransportCase& row = GetParam();
    TempDir dir;
    const fs::path target = dir / "calls.txt";
    WriteFile(target, kEarlierCopy);
    if (row.readOnlyTarget) fs::permissions(target, fs::perms::owner_read);

    const DownloadResult result =
        DownloadToFile(Serving(row.body, row.reason), "https://example.invalid/calls.txt", target, DownloadOptions{});
    EXPECT_EQ(result.ok, row.ok);
    EXPECT_EQ(result.reason, row.expectedReason);
    EXPECT_EQ(ReadFile(target), row.ok ? std::string(row.body) : kEarlierCopy);
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"calls.txt"}) << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    DownloadToFile, DownloadAroundTransport,
    ::testing::Values(
        TransportCase{"body_replaces_the_file", "K1AB,FN42\r\n", "", false, true, ""},
        TransportCase{"read_only_file_is_replaced", "K1AB,FN42\r\n", "", true, true, ""},
        TransportCase{"failed_transfer_keeps_the_earlier_copy", "K1AB,FN", "Connection reset", false, false,
                      "Connection reset"},
        TransportCase{"empty_body_keeps_the_earlier_copy", "", "", false, false, "the server sent an empty file"}),
    [](const auto& info) { return std::string(info.param.name); });

// While the body arrives, the earlier copy is still whole and the body goes to a
// file of the target's name in a new folder beside it (so the replace is a rename,
// never a copy, and the check sees the file's own name).
TEST(DownloadToFile, TransfersIntoANewFolderBesideTheTarget) {
    TempDir dir;
    const fs::path target = dir / "cty.dat";
    WriteFile(target, kEarlierCopy);
    std::vector<std::string> seen;
    std::vector<std::string> inside;
    std::string targetDuringTransfer;
    const HttpsTransport transport = [&](const std::string& url, std::FILE* file, const HttpsSettings& settings) {
        seen = FileNamesIn(dir.path());
        for (const std::string& name : seen) {
            if (name != "cty.dat") inside = FileNamesIn(dir / name);
        }
        targetDuringTransfer = ReadFile(target);
        EXPECT_EQ(url, "https://example.invalid/cty.dat");
        EXPECT_EQ(settings.extraCaFile, fs::path("extra-ca.pem"));
        std::fwrite(kBody.data(), 1, kBody.size(), file);
        return TransferResult{{}, 200};
    };
    DownloadOptions options;
    options.extraCaFile = "extra-ca.pem";
    std::string checkedName;
    options.check = [&](const fs::path& body) {
        checkedName = body.filename().string();
        return std::string();
    };
    EXPECT_TRUE(DownloadToFile(transport, "https://example.invalid/cty.dat", target, options).ok);
    EXPECT_EQ(targetDuringTransfer, kEarlierCopy);
    ASSERT_EQ(seen.size(), 2u);
    const std::string& temporary = seen[0] == "cty.dat" ? seen[1] : seen[0];
    EXPECT_EQ(temporary.rfind("cty.dat.", 0), 0u) << temporary;
    EXPECT_EQ(inside, std::vector<std::string>{"cty.dat"});
    EXPECT_EQ(checkedName, "cty.dat");
    EXPECT_EQ(ReadFile(target), kBody);
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"cty.dat"});
}

// A killed run leaves its folder; the next download beside it removes it once it is
// a day old. Younger ones may belong to a run still going, and a folder holding
// anything but the one file a download puts there is not left by a download.
TEST(DownloadToFile, RemovesFoldersOfKilledRunsOlderThanADay) {
    TempDir dir;
    const auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    const std::vector<std::pair<std::string, std::vector<std::string>>> folders = {
        {"calls.txt.0123abcd.download", {"calls.txt"}},      // killed mid-transfer: removed
        {"20170717.zip.89abcdef.download", {}},               // killed before the file was made: removed
        {"cty.dat.76543210.download", {"cty.dat", "notes"}},  // holds more: kept
        {"cty.dat.fedcba98.download", {"other.txt"}},         // holds another file: kept
        {"calls.download", {"calls"}},                        // not a name a download gives: kept
    };
    for (const auto& [folder, files] : folders) {
        fs::create_directory(dir / folder);
        for (const std::string& file : files) WriteFile(dir / folder / file, "partial");
        fs::last_write_time(dir / folder, twoDaysAgo);
    }
    fs::create_directory(dir / "calls.txt.00000000.download");  // a run still going: kept
    WriteFile(dir / "calls.txt.00000000.download" / "calls.txt", "partial");

    EXPECT_TRUE(DownloadToFile(Serving(kBody), "https://example.invalid/calls.txt", dir / "calls.txt", {}).ok);
    EXPECT_EQ(FileNamesIn(dir.path()),
              (std::vector<std::string>{"calls.download", "calls.txt", "calls.txt.00000000.download",
                                        "cty.dat.76543210.download", "cty.dat.fedcba98.download"}));
    EXPECT_EQ(FileNamesIn(dir / "cty.dat.76543210.download"), (std::vector<std::string>{"cty.dat", "notes"}));
}

// A folder name outside ASCII appears in the reason as written (UTF-8).
TEST(DownloadToFile, NamesAMissingFolderAsWritten) {
    TempDir dir;
    const fs::path target = dir.path() / u8"Jürgen" / "calls.txt";
    const DownloadResult result =
        DownloadToFile(Serving(kBody), "https://example.invalid/calls.txt", target, DownloadOptions{});
    EXPECT_FALSE(result.ok);
    const std::u8string tempFolder = dir.path().u8string();
    const char separator = static_cast<char>(fs::path::preferred_separator);
    const std::string expectedStart = "cannot create " + std::string(tempFolder.begin(), tempFolder.end()) +
                                      separator + "J\xC3\xBCrgen" + separator + "calls.txt.";
    EXPECT_EQ(result.reason.substr(0, expectedStart.size()), expectedStart) << result.reason;
}


}  // namespace
}  // namespace tarvonel
