/*
 * Runs whole fetches of archive days against a local HTTPS server and checks the messages, the
 * tally and what is left in the data folder. Archive() serves a few days, SettingsFor() points a
 * fetch at that server and at a temp folder, and a RecordingReporter keeps what the user would be
 * told. Tests of failure first put EarlierZip() where the day belongs, so its unchanged bytes
 * prove that nothing replaced it. The list of file names then shows that no temp file stayed
 * behind.
 */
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
#include "zip_maker.h"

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

// A day's zip as the RBN makes it: one csv of spots named after the day.
std::string DayZip(const std::string& csvName, const std::string& spots, bool stored = false) {
    // A stored member lies in the zip uncompressed, which DayWithWrongCrc() relies on to find the
    // csv's text in it.
    return test::ZipBytes({test::ZipMember{csvName, test::kSpotHeaderCrLf + spots, {}, false, stored}});
}

const std::string kSpot17 = "DK8NE,DL,EU,14025.0,20m,HA6PX,HA,EU,CW,12,2017-07-17 00:00:01,22,CQ\r\n";
const std::string kSpot20 = "DK8NE,DL,EU,7025.0,40m,HA6PX,HA,EU,CW,9,2017-07-20 00:00:01,22,CQ\r\n";
// Made once, on first use (not while the program starts).
const std::string& Zip17() {
    static const std::string zip = DayZip("20170717.csv", kSpot17);
    return zip;
}
const std::string& Zip20() {
    static const std::string zip = DayZip("20170720.csv", kSpot20);
    return zip;
}
// A readable zip whose csv holds only the header line. It differs from Zip17(), so comparing bytes
// tells whether the old day or the new one is in the folder.
const std::string& EarlierZip() {
    static const std::string zip = DayZip("20170717.csv", "");
    return zip;
}

// This function hides the month constant of the same name inside this namespace, hence the full
// std::chrono::July in its body.
constexpr Day July(unsigned d) { return Day{year{2017}, std::chrono::July, day{d}}; }

// The archive of 17, 18 (a web page answered with 200) and 20 July; 19 July is
// missing (404).
std::unique_ptr<TestServer> Archive(ServerTls tls = ServerTls::UpTo13) {
    // The map goes from request path to the body answered with 200. The page for 18 July therefore
    // looks like a success to HTTP, and only a look at the body can refuse it.
    return std::make_unique<TestServer>(SharedTestPki().localhost, tls,
                                        std::map<std::string, std::string>{
                                            {"/rbn_history/20170717.zip", Zip17()},
                                            {"/rbn_history/20170718.zip", "<html><body>Try later</body></html>"},
                                            {"/rbn_history/20170720.zip", Zip20()},
                                        });
}

DayFetchSettings SettingsFor(const TestServer& server, const fs::path& folder) {
    DayFetchSettings settings;
    settings.urlTemplate = server.Url("/rbn_history/{date}.zip");
    settings.dataFolder = folder;
    // The server's certificate comes from the authority made for the tests, which the system does
    // not trust; without this file the handshake would fail.
    settings.extraCaFile = SharedTestPki().caFile;
    return settings;
}

TEST(FetchArchiveDays, SavesTheDayAsItsZip) {
    const auto server = Archive();
    TempDir dir;
    RecordingReporter reporter;
    // The url template is filled in for each day, while the file in the folder is named after the
    // day alone.
    const DayTally tally = FetchArchiveDays(CurlTransport(), {July(17)}, SettingsFor(*server, dir.path()), reporter);
    EXPECT_EQ(reporter.log, (Lines{"Starting 20170717.zip download", "Done.."}));
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not the bytes of
    // two zips.
    EXPECT_TRUE(ReadFile(dir / "20170717.zip") == Zip17()) << "20170717.zip differs";
    EXPECT_EQ(FileNamesIn(dir.path()), Lines{"20170717.zip"});
    EXPECT_EQ(tally.fetched, 1);
    // The size reported for the file ends at the full length of the zip.
    EXPECT_EQ(reporter.transferred.at("20170717.zip"), Zip17().size());
}

TEST(FetchArchiveDays, ADayAlreadyThereIsNotFetchedAgainUnlessForced) {
    const auto server = Archive();
    TempDir dir;
    WriteFile(dir / "20170717.zip", EarlierZip());
    DayFetchSettings settings = SettingsFor(*server, dir.path());

    RecordingReporter kept;
    EXPECT_EQ(FetchArchiveDays(CurlTransport(), {July(17)}, settings, kept).alreadyThere, 1);
    EXPECT_EQ(kept.log, (Lines{"20170717.zip is already there: not fetched again"}));
    // No request at all: the file in the folder settles the matter before the server is contacted.
    EXPECT_EQ(server->Requests(), 0);
    EXPECT_TRUE(ReadFile(dir / "20170717.zip") == EarlierZip()) << "20170717.zip differs";

    // The same folder and settings, with only the force flag changed, so the flag alone explains
    // the new download.
    settings.force = true;
    RecordingReporter forced;
    EXPECT_EQ(FetchArchiveDays(CurlTransport(), {July(17)}, settings, forced).fetched, 1);
    EXPECT_EQ(forced.log, (Lines{"Starting 20170717.zip download", "Done.."}));
    EXPECT_TRUE(ReadFile(dir / "20170717.zip") == Zip17()) << "20170717.zip differs";
}

// A folder of the day's name is no day, and nothing may replace it.
TEST(FetchArchiveDays, AFolderNamedLikeTheDayIsAnError) {
    const auto server = Archive();
    TempDir dir;
    fs::create_directory(dir / "20170717.zip");
    // Both values matter: without force the folder could pass for a day already there, with force
    // it could be replaced. The error must be the same each time.
    for (const bool force : {false, true}) {
        DayFetchSettings settings = SettingsFor(*server, dir.path());
        settings.force = force;
        RecordingReporter reporter;
        EXPECT_EQ(FetchArchiveDays(CurlTransport(), {July(17)}, settings, reporter).failed, 1);
        EXPECT_EQ(reporter.log, (Lines{"Starting 20170717.zip download",
                                       "Download failed: cannot write " + (dir / "20170717.zip").string() +
                                           ": it is a folder, not a file"}));
    }
    // Counted over both rounds: the folder is noticed before anything is sent.
    EXPECT_EQ(server->Requests(), 0);
    EXPECT_TRUE(fs::is_directory(dir / "20170717.zip"));
    EXPECT_EQ(FileNamesIn(dir.path()), Lines{"20170717.zip"});
}

TEST(FetchArchiveDays, ARangeGoesOnPastFailedDays) {
    const auto server = Archive();
    TempDir dir;
    // An earlier copy of the one day whose body will be refused, to show that it outlives the
    // failure.
    WriteFile(dir / "20170718.zip", EarlierZip());
    DayFetchSettings settings = SettingsFor(*server, dir.path());
    // Without force, the 18 July just written would count as already there, and its web page would
    // never be requested.
    settings.force = true;
    RecordingReporter reporter;
    const DayTally tally =
        FetchArchiveDays(CurlTransport(), {July(17), July(18), July(19), July(20)}, settings, reporter);
    // The days are worked through in the order given, and a failure does not stop the ones after
    // it. The closing line adds up: 2 fetched + 0 already there + 2 failed = 4 days. The runs of a
    // single day above log no such line.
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
    // Failures reach the reporter as errors and also stand in the log, so both their kind and
    // their place among the other messages are checked.
    EXPECT_EQ(reporter.errors, (Lines{"Download failed: the server sent no zip file",
                                      "Download failed: the RBN has no archive for 2017-07-19"}));
    EXPECT_EQ(tally.failed, 2);
    // The web page replaced nothing, and no temp file is left.
    EXPECT_TRUE(ReadFile(dir / "20170718.zip") == EarlierZip()) << "20170718.zip differs";
    EXPECT_EQ(FileNamesIn(dir.path()), (Lines{"20170717.zip", "20170718.zip", "20170720.zip"}));
}

// One answer that HTTP calls a success and the check of the zip must refuse, with the line the
// user then reads.
struct BadDayCase {
    const char* name;
    std::string body;  // answered with 200
    const char* failure;
};

class FetchArchiveDaysBadBody : public ::testing::TestWithParam<BadDayCase> {};

// Fetched again with --force, a day that did not arrive whole, or is no day of
// spots, leaves the good one in place.
TEST_P(FetchArchiveDaysBadBody, KeepsTheEarlierDay) {
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13, {{"/rbn_history/20170717.zip", GetParam().body}});
    TempDir dir;
    WriteFile(dir / "20170717.zip", EarlierZip());
    DayFetchSettings settings = SettingsFor(server, dir.path());
    // Force is needed here, or the earlier copy would end the fetch before the bad body was asked
    // for.
    settings.force = true;
    RecordingReporter reporter;
    EXPECT_EQ(FetchArchiveDays(CurlTransport(), {July(17)}, settings, reporter).failed, 1);
    EXPECT_EQ(reporter.log, (Lines{"Starting 20170717.zip download", GetParam().failure}));
    EXPECT_TRUE(ReadFile(dir / "20170717.zip") == EarlierZip()) << "20170717.zip differs";
    EXPECT_EQ(FileNamesIn(dir.path()), Lines{"20170717.zip"});
}

// The day with one byte of its csv changed: the CRC no longer matches.
std::string DayWithWrongCrc() {
    // Stored, so that the call sign stands in the zip as plain text. In a compressed member find()
    // could miss it and return npos, and the write below would fall outside the string.
    std::string zip = DayZip("20170717.csv", kSpot17, true);
    // One byte replaces one byte, HA6PX becoming XA6PX, so sizes and offsets still agree and the
    // CRC is the only thing wrong.
    zip[zip.find("HA6PX")] = 'X';
    return zip;
}

// The rows fail at successive depths. The web page lacks a zip's signature. The half zip and the
// junk have the signature but not the end record, which a zip carries at its end. The zip with a
// .txt file is whole but holds no csv. The wrong CRC shows only when the member is read.
INSTANTIATE_TEST_SUITE_P(
    FetchArchiveDays, FetchArchiveDaysBadBody,
    ::testing::Values(
        BadDayCase{"half_a_zip", Zip17().substr(0, Zip17().size() / 2),
                   "Download failed: the server sent no whole zip: its end is missing"},
        BadDayCase{"signature_then_junk", "PK\x03\x04" + std::string(5000, '\x7f'),
                   "Download failed: the server sent no whole zip: its end is missing"},
        BadDayCase{"zip_without_csv", DayZip("20170717.txt", kSpot17),
                   "Download failed: the server sent a zip without a .csv file"},
        BadDayCase{"wrong_crc", DayWithWrongCrc(),
                   "Download failed: the server sent an unreadable zip: 20170717.csv: CRC error"},
        BadDayCase{"web_page", "<!DOCTYPE html><html>Try later</html>",
                   "Download failed: the server sent no zip file"}),
    test::RowName);

// A day of 20 GB is no day: refused before its body, whatever --force says.
TEST(FetchArchiveDays, RefusesADayAnnouncedLargerThan1Gb) {
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13);
    TempDir dir;
    WriteFile(dir / "20170717.zip", EarlierZip());
    DayFetchSettings settings = SettingsFor(server, dir.path());
    // The number in the path is the size this server announces. The query carries {date} only so
    // that the template still has its placeholder, and the file is named 20170717.zip whatever the
    // URL looks like.
    settings.urlTemplate = server.Url("/announce/20000000000?day={date}");
    settings.force = true;
    RecordingReporter reporter;
    EXPECT_EQ(FetchArchiveDays(CurlTransport(), {July(17)}, settings, reporter).failed, 1);
    // The message gives the announced size in full: 20000000000 bytes are twenty times the limit
    // of 1 GB.
    EXPECT_EQ(reporter.log,
              (Lines{"Starting 20170717.zip download",
                     "Download failed: the server announced 20000000000 bytes, more than the limit of 1 GB"}));
    EXPECT_TRUE(ReadFile(dir / "20170717.zip") == EarlierZip()) << "20170717.zip differs";
    EXPECT_EQ(FileNamesIn(dir.path()), Lines{"20170717.zip"});
}

TEST(FetchArchiveDays, TakesTls13WhereTheReferenceListsStayOnTls12) {
    if (test::UnderWine()) GTEST_SKIP() << "wine's Schannel (on GnuTLS) has no TLS 1.3";
    // A server that speaks nothing but TLS 1.3, so the fetch can succeed only if the client offers
    // that version for days.
    const auto server = Archive(ServerTls::Only13);
    TempDir dir;
    RecordingReporter reporter;
    // On failure the last log line, which holds the reason, is printed. back() has a line to
    // return, since the fetch logs its start first.
    EXPECT_EQ(FetchArchiveDays(CurlTransport(), {July(20)}, SettingsFor(*server, dir.path()), reporter).fetched, 1)
        << reporter.log.back();
    EXPECT_EQ(server->NegotiatedTlsVersion(), TLS1_3_VERSION);
    EXPECT_TRUE(ReadFile(dir / "20170720.zip") == Zip20()) << "20170720.zip differs";
}

TEST(DayTallyLine, CountsTheDays) {
    // The three numbers are fetched, already there and failed, and the total is their sum: 28 + 2
    // + 1 = 31. A total of 1 is written "1 day".
    EXPECT_EQ(DayTallyLine({1, 0, 0}), "1 day: 1 fetched, 0 already there, 0 failed");
    EXPECT_EQ(DayTallyLine({28, 2, 1}), "31 days: 28 fetched, 2 already there, 1 failed");
}

}  // namespace
}  // namespace tarvonel
