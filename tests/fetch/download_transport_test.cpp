// The download around the transfer (temporary file, replace, keep the earlier copy)
// with stand-in transports, so it runs in every build, with or without an HTTPS
// client.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fetch/download.h"
#include "fetch/download_place.h"
#include "fetch/https_transport.h"
#include "test_support.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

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
// new hidden file beside it (so the replace is a rename, never a copy), named as
// every temporary file of the program and ending in the target's extension, so the
// check sees what kind of file it is.
TEST(DownloadToFile, TransfersIntoAHiddenFileBesideTheTarget) {
    TempDir dir;
    const fs::path target = dir / "cty.dat";
    WriteFile(target, kEarlierCopy);
    std::vector<std::string> seen;
    std::string targetDuringTransfer;
    const HttpsTransport transport = [&](const std::string& url, std::FILE* file, const HttpsSettings& settings) {
        seen = FileNamesIn(dir.path());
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
    const std::regex temporary(R"(\.cty\.dat\.tarvonel-[0-9a-f]{16}\.tmp\.dat)");
    EXPECT_TRUE(std::regex_match(seen[0], temporary)) << seen[0];
    EXPECT_EQ(checkedName, seen[0]);
    EXPECT_EQ(ReadFile(target), kBody);
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"cty.dat"});
}

// Files and folders named as older versions named their downloads' places are
// someone else's: a download never removes any of them, however old.
TEST(DownloadToFile, LeavesEveryOtherFileAndFolderBesideIt) {
    TempDir dir;
    const auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    WriteFile(dir / "video.20230815.download", "a film");
    fs::create_directory(dir / "proj.cafebabe.download");
    WriteFile(dir / "proj.cafebabe.download" / "proj", "a project");
    fs::create_directory(dir / "calls.txt.0123abcd.download");
    WriteFile(dir / "calls.txt.0123abcd.download" / "calls.txt", "notes");
    for (const char* name : {"video.20230815.download", "proj.cafebabe.download", "calls.txt.0123abcd.download"}) {
        std::error_code ec;
        fs::last_write_time(dir / name, twoDaysAgo, ec);
    }
    EXPECT_TRUE(DownloadToFile(Serving(kBody), "https://example.invalid/calls.txt", dir / "calls.txt", {}).ok);
    EXPECT_EQ(FileNamesIn(dir.path()), (std::vector<std::string>{"calls.txt", "calls.txt.0123abcd.download",
                                                                 "proj.cafebabe.download", "video.20230815.download"}));
    EXPECT_EQ(ReadFile(dir / "proj.cafebabe.download" / "proj"), "a project");
    EXPECT_EQ(ReadFile(dir / "calls.txt.0123abcd.download" / "calls.txt"), "notes");
}

#ifndef _WIN32
// A download through a link updates the file the link leads to, keeps its mode and
// leaves the link a link.
TEST(DownloadToFile, ALinkedFileIsUpdatedWhereTheLinkLeads) {
    TempDir dir;
    fs::create_directory(dir / "real");
    WriteFile(dir / "real" / "calls.txt", kEarlierCopy);
    fs::permissions(dir / "real" / "calls.txt", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/calls.txt", dir / "calls.txt");
    EXPECT_TRUE(DownloadToFile(Serving(kBody), "https://example.invalid/calls.txt", dir / "calls.txt", {}).ok);
    EXPECT_TRUE(fs::is_symlink(dir / "calls.txt"));
    EXPECT_EQ(ReadFile(dir / "real" / "calls.txt"), kBody);
    EXPECT_EQ(fs::status(dir / "real" / "calls.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FileNamesIn(dir / "real"), std::vector<std::string>{"calls.txt"});
}
#endif

// What may stand where a download is to land, made in the test folder.
enum class Occupant { Folder, Device, Fifo, Socket, LinkToDevice };

// False where the system refuses to make it (a device needs root).
bool Make(Occupant occupant, const fs::path& path) {
    switch (occupant) {
        case Occupant::Folder:
            return fs::create_directory(path);
#ifndef _WIN32
        case Occupant::Device:
            // The numbers of the null device: a faulty build writing to it would lose nothing.
            return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        case Occupant::Fifo:
            return mkfifo(path.c_str(), 0600) == 0;
        case Occupant::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (path.native().size() >= sizeof address.sun_path) return false;
            path.native().copy(address.sun_path, sizeof address.sun_path - 1);
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (fd >= 0) close(fd);
            return bound;
        }
        case Occupant::LinkToDevice:
            if (!Make(Occupant::Device, path.parent_path() / "device")) return false;
            fs::create_symlink("device", path);
            return true;
#else
        default:
            return false;
#endif
    }
    return false;
}

struct OccupiedCase {
    const char* name;
    Occupant occupant;
    const char* what;  // the end of the reason
};

class DownloadOntoNoFile : public ::testing::TestWithParam<OccupiedCase> {};

// A target that exists and is no regular file is refused before anything is
// written or sent: no temporary file may land on it, no rename may replace it.
TEST_P(DownloadOntoNoFile, IsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    const fs::path target = dir / "20170717.zip";
    if (!Make(GetParam().occupant, target)) GTEST_SKIP() << "this system cannot make a " << GetParam().name;
    const std::vector<std::string> before = FileNamesIn(dir.path());
    const fs::file_type type = fs::status(target).type();
    bool sent = false;
    const HttpsTransport transport = [&](const std::string&, std::FILE*, const HttpsSettings&) {
        sent = true;
        return TransferResult{{}, 200};
    };
    const DownloadResult result = DownloadToFile(transport, "https://example.invalid/20170717.zip", target, {});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "cannot write " + target.string() + ": " + GetParam().what);
    EXPECT_FALSE(sent);
    EXPECT_EQ(FileNamesIn(dir.path()), before);
    EXPECT_EQ(fs::status(target).type(), type);
}

INSTANTIATE_TEST_SUITE_P(DownloadToFile, DownloadOntoNoFile,
                         ::testing::Values(OccupiedCase{"folder", Occupant::Folder, "it is a folder, not a file"},
                                           OccupiedCase{"device", Occupant::Device, "it is a device, not a file"},
                                           OccupiedCase{"fifo", Occupant::Fifo, "it is a named pipe, not a file"},
                                           OccupiedCase{"socket", Occupant::Socket, "it is a socket, not a file"},
                                           OccupiedCase{"link_to_a_device", Occupant::LinkToDevice,
                                                        "it is a device, not a file"}),
                         test::RowName);

struct PlaceCase {
    const char* name;
    const char* target;
    const char* problem;
};

#ifndef _WIN32
class DownloadTarget : public ::testing::TestWithParam<PlaceCase> {};

// Nothing is ever created among the system's devices, whatever the name. Only the
// rule is run here: a faulty build must not write into /dev.
TEST_P(DownloadTarget, IsRefusedUnderDev) { EXPECT_EQ(TargetProblem(GetParam().target), GetParam().problem); }

INSTANTIATE_TEST_SUITE_P(
    TargetProblem, DownloadTarget,
    ::testing::Values(
        PlaceCase{"file_in_dev", "/dev/tarvonel-never-made.zip",
                  "cannot write /dev/tarvonel-never-made.zip: it is in /dev, where the system keeps its devices"},
        PlaceCase{"file_under_dev", "/dev/shm/tarvonel-never-made.zip",
                  "cannot write /dev/shm/tarvonel-never-made.zip: it is in /dev, where the system keeps its devices"},
        PlaceCase{
            "dev_reached_by_dots", "/tmp/../dev/tarvonel-never-made.zip",
            "cannot write /tmp/../dev/tarvonel-never-made.zip: it is in /dev, where the system keeps its devices"},
        PlaceCase{"folder_named_like_dev", "/tmp/dev/tarvonel-never-made.zip", ""},
        PlaceCase{"name_starting_with_dev", "/devices/tarvonel-never-made.zip", ""}),
    test::RowName);

// A folder that leads into /dev by a link is in /dev.
TEST(TargetProblem, FollowsLinksIntoDev) {
    TempDir dir;
    fs::create_directory_symlink("/dev", dir / "devices");
    const fs::path target = dir / "devices" / "tarvonel-never-made.zip";
    EXPECT_EQ(TargetProblem(target),
              "cannot write " + target.string() + ": it is in /dev, where the system keeps its devices");
}
#endif

// A folder name outside ASCII appears in the reason as written (UTF-8).
TEST(DownloadToFile, NamesAMissingFolderAsWritten) {
    TempDir dir;
    const fs::path target = dir.path() / u8"Jürgen" / "calls.txt";
    const DownloadResult result =
        DownloadToFile(Serving(kBody), "https://example.invalid/calls.txt", target, DownloadOptions{});
    EXPECT_FALSE(result.ok);
    const std::u8string tempFolder = dir.path().u8string();
    const char separator = static_cast<char>(fs::path::preferred_separator);
    const std::string expectedStart = "Cannot create file \"" + std::string(tempFolder.begin(), tempFolder.end()) +
                                      separator + "J\xC3\xBCrgen" + separator + "calls.txt\". ";
    EXPECT_EQ(result.reason.substr(0, expectedStart.size()), expectedStart) << result.reason;
}


}  // namespace
}  // namespace tarvonel
