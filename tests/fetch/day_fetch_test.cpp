#include "fetch/day_fetch.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include "fetch/curl_transport.h"
#include "https_test_server.h"
#include "recording_reporter.h"
#include "test_pki.h"
#include "test_support.h"

namespace tarvonel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using test::FileNamesIn;
using test::ReadFile;
using test::RecordingReporter;
using test::ServerTls;
using test::SharedTestPki;
using test::TempDir;
using test::TestServer;
using test::WriteFile;

using Lines = std::vector<std::string>;

// The fetch looks at nothing but the signature, so a few bytes after it do.
const std::string kZip17 = std::string("PK\x03\x04 day 17", 11);
const std::string kZip20 = std::string("PK\x03\x04 day 20", 11);
const std::string kEarlierZip = std::string("PK\x03\x04 earlier", 12);

constexpr Day July(unsigned d) { return Day{year{2017}, std::chrono::July, day{d}}; }

// The archive of 17, 18 (a web page answered with 200) and 20 July; 19 July is
// missing (404).
std::unique_ptr<TestServer> Archive(ServerTls tls = ServerTls::UpTo13) {
    return std::make_unique<TestServer>(SharedTestPki().localhost, tls,
                                        std::map<std::string, std::string>{
                                            {"/rbn_history/20170717.zip", kZip17},
                                            {"/rbn_history/20170718.zip", "<html><body>Try later</body></html>"},
                                            {"/rbn_history/20170720.zip", kZip20},
                                        });
}

DayFetchSettings SettingsFor(const TestServer& server, const fs::path& folder) {
    DayFetchSettings settings;
    settings.urlTemplate = server.Url("/rbn_history/{date}.zip");
    settings.dataFolder = folder;
    settings.extraCaFile = SharedTestPki().caFile;
    return settings;
}

TEST(FetchArchiveDays, SavesTheDayAsItsZip) {
    const auto server = Archive();
    TempDir dir;
    RecordingReporter reporter;
    const DayTally tally = FetchArchiveDays(CurlTransport(), {July(17)}, SettingsFor(*server, dir.path()), reporter);
    EXPECT_EQ(reporter.log, (Lines{"Starting 20170717.zip download", "Done.."}));
    EXPECT_EQ(ReadFile(dir / "20170717.zip"), kZip17);
    EXPECT_EQ(FileNamesIn(dir.path()), Lines{"20170717.zip"});
    EXPECT_EQ(tally.fetched, 1);
    EXPECT_EQ(reporter.transferred.at("20170717.zip"), 11u);
}

TEST(FetchArchiveDays, ADayAlreadyThereIsNotFetchedAgainUnlessForced) {
    const auto server = Archive();
    TempDir dir;
    WriteFile(dir / "20170717.zip", kEarlierZip);
    DayFetchSettings settings = SettingsFor(*server, dir.path());

    RecordingReporter kept;
    EXPECT_EQ(FetchArchiveDays(CurlTransport(), {July(17)}, settings, kept).alreadyThere, 1);
    EXPECT_EQ(kept.log, (Lines{"20170717.zip is already there: not fetched again"}));
    EXPECT_EQ(server->Requests(), 0);
    EXPECT_EQ(ReadFile(dir / "20170717.zip"), kEarlierZip);

    settings.force = true;
    RecordingReporter forced;
    EXPECT_EQ(FetchArchiveDays(CurlTransport(), {July(17)}, settings, forced).fetched, 1);
    EXPECT_EQ(forced.log, (Lines{"Starting 20170717.zip download", "Done.."}));
    EXPECT_EQ(ReadFile(dir / "20170717.zip"), kZip17);
}

TEST(FetchArchiveDays, ARangeGoesOnPastFailedDays) {
    const auto server = Archive();
    TempDir dir;
    WriteFile(dir / "20170718.zip", kEarlierZip);
    DayFetchSettings settings = SettingsFor(*server, dir.path());
    settings.force = true;
    RecordingReporter reporter;
    const DayTally tally = FetchArchiveDays(CurlTransport(), {July(17), July(18), July(19), July(20)}, settings, reporter);
    EXPECT_EQ(reporter.log, (Lines{
                                "Starting 20170717.zip download",
                                "Done..",
                                "Starting 20170718.zip download",
                                "Download failed: the server sent no zip file",
                                "Starting 20170719.zip download",
                                "Download failed: the RBN has no archive for 2017-07-19",
                                "Starting 20170720.zip download",
                                "Done..",
                                "4 days: 2 fetched, 0 already there, 2 failed",
                            }));
    EXPECT_EQ(tally.failed, 2);
    // The web page replaced nothing, and no temp file is left.
    EXPECT_EQ(ReadFile(dir / "20170718.zip"), kEarlierZip);
    EXPECT_EQ(FileNamesIn(dir.path()), (Lines{"20170717.zip", "20170718.zip", "20170720.zip"}));
}

TEST(FetchArchiveDays, TakesTls13WhereTheReferenceListsStayOnTls12) {
    const auto server = Archive(ServerTls::Only13);
    TempDir dir;
    RecordingReporter reporter;
    EXPECT_EQ(FetchArchiveDays(CurlTransport(), {July(20)}, SettingsFor(*server, dir.path()), reporter).fetched, 1)
        << reporter.log.back();
    EXPECT_EQ(server->NegotiatedTlsVersion(), TLS1_3_VERSION);
    EXPECT_EQ(ReadFile(dir / "20170720.zip"), kZip20);
}

TEST(DayTallyLine, CountsTheDays) {
    EXPECT_EQ(DayTallyLine({1, 0, 0}), "1 day: 1 fetched, 0 already there, 0 failed");
    EXPECT_EQ(DayTallyLine({28, 2, 1}), "31 days: 28 fetched, 2 already there, 1 failed");
}

}  // namespace
}  // namespace tarvonel
