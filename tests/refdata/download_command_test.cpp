/*
 * Runs the reference list download command through libcurl against a local TLS server and checks
 * the log, the return value and the files left in the folder. A body replaces the earlier file
 * only after its content has been accepted. For cty.dat the conversion to ctybasic.txt follows in
 * either case, from whichever cty.dat is then in the folder, while the return value still tells
 * whether the download worked. Path prefixes such as /close, /short, /announce and /status make
 * the server answer in special ways.
 */
#include <filesystem>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "fetch/curl_transport.h"
#include "https_test_server.h"
#include "recording_reporter.h"
#include "refdata/reference_commands.h"
#include "test_pki.h"
#include "test_support.h"

namespace tarvonel {
namespace {

namespace fs = std::filesystem;
using test::ErrorOf;
using test::ReadFile;
using test::RecordingReporter;
using test::ServerTls;
using test::SharedTestPki;
using test::TempDir;
using test::TestServer;
using test::WriteFile;

// A body without a length ends where the server closes TLS; wine (8.0) decrypts that
// close as an empty record instead of reporting the context's end, as Windows does.
constexpr const char* kWineEndsNoBody =
    "wine's Schannel reports a TLS close as an empty record, not as the end: curl takes the body for cut";

using Lines = std::vector<std::string>;

// A reference-list command through libcurl, from the default hosts unless `url` is given.
bool RunCommand(ReferenceFile file, const ReferenceHosts& hosts, const std::string& url, const fs::path& folder,
                const DownloadOptions& options, RecordingReporter& reporter) {
    // Each call gets a new transport, so no connection or setting carries over between tests. An
    // empty url leaves the address to the hosts, and the command fails at once if they give none.
    return RunDownloadCommand(CurlTransport(), file, hosts, url, folder, options, reporter);
}

const std::string kCty =
    "Examplia:                 14:  27:  EU:   50.00:   -10.00:    -1.0:  XQ/a:\r\n"
    "    XQ0A,XQ1(15)[28];\r\n";
// Differs from kCty in name, numbers and prefix, so the rows of ctybasic.txt tell which of the two
// files was converted. Its alias repeats its prefix, so the table made from it has the single row
// for XO.
const std::string kEarlierCty =
    "Oldland:                  14:  27:  EU:   40.00:    -5.00:    -1.0:  XO:\r\n"
    "    XO;\r\n";

struct UrlCase {
    const char* name;
    // The first host serves cty.dat, the second calls.txt and basicVKinfo.txt. By default the
    // first is set and the second is empty, and an empty host gives an empty URL, not a malformed
    // one.
    ReferenceHosts hosts;
    ReferenceFile file;
    const char* url;
};

class ReferenceUrlRow : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ReferenceUrlRow, IsBuiltFromTheHost) {
    EXPECT_EQ(ReferenceUrl(GetParam().hosts, GetParam().file), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceUrl, ReferenceUrlRow,
    ::testing::Values(
        UrlCase{"cty_from_the_publisher", {}, ReferenceFile::Cty, "https://www.country-files.com/cty/cty.dat"},
        UrlCase{"calls_without_maker_host", {}, ReferenceFile::Calls, ""},
        UrlCase{"vkcalls_without_maker_host", {}, ReferenceFile::VkCalls, ""},
        UrlCase{"calls_from_maker",
                {"www.country-files.com", "maker.example"},
                ReferenceFile::Calls,
                "https://maker.example/web/images/UserFiles/File/RBNinfo/calls.txt"},
        UrlCase{"vkcalls_from_maker",
                {"www.country-files.com", "maker.example"},
                ReferenceFile::VkCalls,
                "https://maker.example/web/images/UserFiles/File/RBNinfo/basicVKinfo.txt"},
        UrlCase{"cty_from_a_mirror", {"mirror.example", ""}, ReferenceFile::Cty, "https://mirror.example/cty/cty.dat"}),
    test::RowName);

struct NoServerCase {
    const char* name;
    ReferenceFile file;
    const char* fileName;
};

class DownloadCommandWithoutServer : public ::testing::TestWithParam<NoServerCase> {};

TEST_P(DownloadCommandWithoutServer, SaysSoAndKeepsTheFile) {
    TempDir dir;
    WriteFile(dir / GetParam().fileName, "earlier copy\r\n");
    RecordingReporter reporter;
    // Left over on purpose: the exact comparison of the log below holds only if the command
    // empties it before its own first line.
    reporter.log = {"line of an earlier command"};
    EXPECT_FALSE(RunCommand(GetParam().file, ReferenceHosts{}, "", dir.path(), {}, reporter));
    const std::string name = GetParam().fileName;
    EXPECT_EQ(reporter.log, (Lines{"Starting " + name + " download", "Download failed: no server is set for " + name}));
    // The failure is reported twice, as a log line and as an error, while the start line goes to
    // the log alone.
    EXPECT_EQ(reporter.errors, (Lines{"Download failed: no server is set for " + name}));
    EXPECT_EQ(ReadFile(dir / GetParam().fileName), "earlier copy\r\n");
}

INSTANTIATE_TEST_SUITE_P(DownloadCommand, DownloadCommandWithoutServer,
                         ::testing::Values(NoServerCase{"calls", ReferenceFile::Calls, "calls.txt"},
                                           NoServerCase{"vkcalls", ReferenceFile::VkCalls, "basicVKinfo.txt"}),
                         test::RowName);

// One line ends in CR LF and the other in LF, so the comparison with the saved file also shows
// that line ends are stored as sent.
const std::string kCalls = "G3XYZ,IO91wm\r\nDL1ABC,JO62\n";

TEST(DownloadCommand, FetchesCallsFromTheGivenUrl) {
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13, {{"/calls.txt", kCalls}});
    TempDir dir;
    RecordingReporter reporter;
    // The given URL wins over the hosts: the default ones have no server for calls.txt and would
    // fail here. The CA file belongs to the same test PKI as the server's certificate.
    EXPECT_TRUE(RunCommand(ReferenceFile::Calls, ReferenceHosts{}, server.Url("/calls.txt"), dir.path(),
                                   DownloadOptions{SharedTestPki().caFile}, reporter));
    EXPECT_EQ(reporter.log, (Lines{"Starting calls.txt download", "Done.."}));
    EXPECT_EQ(ReadFile(dir / "calls.txt"), kCalls);
    // Transferred bytes are recorded under the file's name, and the last figure must be the full
    // body size.
    EXPECT_EQ(reporter.transferred.at("calls.txt"), kCalls.size());
}

struct WrongBodyCase {
    const char* name;
    ReferenceFile file;
    const char* fileName;
    // The whole second log line, which follows "Starting ... download".
    const char* failure;
};

class DownloadCommandWrongBody : public ::testing::TestWithParam<WrongBodyCase> {};

// A web page answered with 200 (a captive portal, a moved site) is no list.
TEST_P(DownloadCommandWrongBody, KeepsTheEarlierFile) {
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13, {{"/list", "<!DOCTYPE html>\n<html>Moved</html>\n"}});
    TempDir dir;
    // For cty.dat the earlier copy must be a real country file, because the command converts it
    // after the failed download. A line like "earlier copy" is no entity header, so the conversion
    // would stop with an error instead of returning false.
    const std::string earlier = GetParam().file == ReferenceFile::Cty ? kEarlierCty : "earlier copy\r\n";
    WriteFile(dir / GetParam().fileName, earlier);
    RecordingReporter reporter;
    EXPECT_FALSE(RunCommand(GetParam().file, ReferenceHosts{}, server.Url("/list"), dir.path(),
                                    DownloadOptions{SharedTestPki().caFile}, reporter));
    // Stops the test here if the log is too short, as the next line reads its second entry. The
    // size is a minimum because cty.dat adds two lines for its conversion.
    ASSERT_GE(reporter.log.size(), 2u);
    EXPECT_EQ(reporter.log[1], GetParam().failure);
    EXPECT_EQ(ReadFile(dir / GetParam().fileName), earlier);
}

INSTANTIATE_TEST_SUITE_P(
    DownloadCommand, DownloadCommandWrongBody,
    ::testing::Values(
        WrongBodyCase{"calls", ReferenceFile::Calls, "calls.txt",
                      "Download failed: the server sent no calls.txt: it is a web page"},
        WrongBodyCase{"vkcalls", ReferenceFile::VkCalls, "basicVKinfo.txt",
                      "Download failed: the server sent no basicVKinfo.txt: it is a web page"},
        WrongBodyCase{"cty", ReferenceFile::Cty, "cty.dat",
                      "Download failed: the server sent no cty.dat: it is a web page"}),
    [](const auto& info) { return std::string(info.param.name); });

// A reference list is far smaller than 64 MB: a larger one is refused before its body.
TEST(DownloadCommand, RefusesAListAnnouncedLargerThan64Mb) {
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13);
    TempDir dir;
    WriteFile(dir / "calls.txt", kCalls);
    RecordingReporter reporter;
    // The limit counts a megabyte as 1,000,000 bytes, and the announced size is one byte over it.
    // Counted in units of 1,048,576 bytes the limit would be 67,108,864 and this answer would be
    // let through.
    EXPECT_FALSE(RunCommand(ReferenceFile::Calls, ReferenceHosts{}, server.Url("/announce/64000001"), dir.path(),
                            DownloadOptions{SharedTestPki().caFile}, reporter));
    EXPECT_EQ(reporter.log,
              (Lines{"Starting calls.txt download",
                     "Download failed: the server announced 64000001 bytes, more than the limit of 64 MB"}));
    EXPECT_EQ(ReadFile(dir / "calls.txt"), kCalls);
}

// The earlier ctybasic.txt is made again from the earlier cty.dat, not from the page.
TEST(DownloadCommand, CtyAnsweredWithAPageKeepsTheTable) {
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13, {{"/cty/cty.dat", "<html><body>Not here</body></html>"}});
    TempDir dir;
    WriteFile(dir / "cty.dat", kEarlierCty);
    RecordingReporter reporter;
    // False although the conversion ends with "Done..": the result stands for the download, not
    // for the table.
    EXPECT_FALSE(RunCommand(ReferenceFile::Cty, ReferenceHosts{}, server.Url("/cty/cty.dat"), dir.path(),
                                    DownloadOptions{SharedTestPki().caFile}, reporter));
    EXPECT_EQ(reporter.log,
              (Lines{"Starting cty.dat download", "Download failed: the server sent no cty.dat: it is a web page",
                     "Starting ctybasic.txt conversion", "Done.."}));
    EXPECT_EQ(ReadFile(dir / "cty.dat"), kEarlierCty);
    // No ctybasic.txt was planted, so this row proves that the command made the table itself and
    // made it from the earlier copy.
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"), "XO,Oldland,EU {40.00^-5.00}\r\n");
}

TEST(DownloadCommand, CtyIsFetchedThenConverted) {
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13, {{"/cty/cty.dat", kCty}});
    TempDir dir;
    WriteFile(dir / "cty.dat", kEarlierCty);
    RecordingReporter reporter;
    EXPECT_TRUE(RunCommand(ReferenceFile::Cty, ReferenceHosts{}, server.Url("/cty/cty.dat"), dir.path(),
                                   DownloadOptions{SharedTestPki().caFile}, reporter));
    EXPECT_EQ(reporter.log,
              (Lines{"Starting cty.dat download", "Done..", "Starting ctybasic.txt conversion", "Done.."}));
    // Were the conversion run before the new file was in place, the table would hold the row for
    // XO instead. The header's XQ/a and the alias XQ0A share one key, which leaves two rows.
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"), "XQ0A,Examplia,EU {50.00^-10.00}\r\nXQ1,Examplia,EU {50.00^-10.00}\r\n");
}

// A cty.dat of two entities, the second's list over two lines.
const std::string kWholeCty = kCty +
                              "Bbland:                   24:  44:  AS:    3.00:    -4.00:    -1.0:  XB:\r\n"
                              "    XB1,XB2,\r\n"
                              "    =NP2WJ(4),XB3;\r\n";
// As the probe's broken transfer left it: inside the list that begins on line 4.
const std::string kCutCty = kWholeCty.substr(0, kWholeCty.find("=NP2WJ(4)") + 9);

// Turns CR LF and a bare LF alike into one CR, so "XB2,\r\n" becomes "XB2,\r". A CR that stands
// alone stays.
std::string WithCrLineEnds(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps over the CR of a pair so that the LF alone is translated; otherwise each line end
        // would become two CRs and put an empty line between the lines.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += text[i] == '\n' ? '\r' : text[i];
    }
    return out;
}

struct CutCtyCase {
    const char* name;
    std::string url;  // on the test server
    const char* failure;
};

class DownloadCommandCutCty : public ::testing::TestWithParam<CutCtyCase> {};

// A cty.dat cut short on the way (closed early without a Content-Length, or with a
// Content-Length shorter than the file) or with CR line ends never replaces the
// earlier one, and the table is made again from that.
TEST_P(DownloadCommandCutCty, KeepsTheEarlierCtyAndTable) {
    // Only the route that closes without a length depends on how the end of TLS is reported. The
    // other cases announce a length and run under wine as well.
    if (std::string_view(GetParam().url).starts_with("/close/") && test::UnderWine()) GTEST_SKIP() << kWineEndsNoBody;
    // One server offers all three bodies, and the row's URL picks the body and the way it is sent:
    // /close/cut/cty.dat is the cut text sent without a length.
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13,
                      {{"/whole/cty.dat", kWholeCty}, {"/cut/cty.dat", kCutCty}, {"/cr/cty.dat", WithCrLineEnds(kWholeCty)}});
    TempDir dir;
    WriteFile(dir / "cty.dat", kEarlierCty);
    RecordingReporter reporter;
    EXPECT_FALSE(RunCommand(ReferenceFile::Cty, ReferenceHosts{}, server.Url(GetParam().url), dir.path(),
                            DownloadOptions{SharedTestPki().caFile}, reporter));
    // All four lines are compared, so a missing conversion or a second failure line would be
    // noticed.
    EXPECT_EQ(reporter.log, (Lines{"Starting cty.dat download", std::string("Download failed: ") + GetParam().failure,
                                   "Starting ctybasic.txt conversion", "Done.."}));
    EXPECT_EQ(ReadFile(dir / "cty.dat"), kEarlierCty);
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"), "XO,Oldland,EU {40.00^-5.00}\r\n");
}

// The same finding as the converter reports for a file on disk, but worded for a download: it
// speaks of the cty.dat sent instead of a path, as that text has not become a file in the folder.
const char* const kCutFailure =
    "the alias list on line 4 in the cty.dat sent has no \";\" before the end of the file: the file was cut short";

// In the second case the server announces the size of kCutCty but holds the whole file, so curl
// receives exactly the announced bytes and sees a complete transfer. The content check is what
// catches it, with the same error as the closed connection.
INSTANTIATE_TEST_SUITE_P(
    DownloadCommand, DownloadCommandCutCty,
    ::testing::Values(CutCtyCase{"closed_without_a_length", "/close/cut/cty.dat", kCutFailure},
                      CutCtyCase{"length_shorter_than_the_file",
                                 "/short/" + std::to_string(kCutCty.size()) + "/whole/cty.dat", kCutFailure},
                      CutCtyCase{"cr_line_ends", "/cr/cty.dat",
                                 "the cty.dat sent ends its lines with a lone CR (old Mac text), which is read as no "
                                 "line end: save it with LF or CR LF line ends"}),
    test::RowName);

// The probe's case: the real cty.dat sent half and closed without a Content-Length.
TEST(DownloadCommand, RealCtySentHalfKeepsTheWholeTable) {
    if (test::UnderWine()) GTEST_SKIP() << kWineEndsNoBody;
    TARVONEL_REQUIRE_REAL_DATA(cty, "cty.dat");
    const std::string whole = ReadFile(cty);
    // As many bytes as half the file, less any trailing line ends and ";", so that the last alias
    // list is left open and the cut can be recognized.
    std::string half = whole.substr(0, whole.size() / 2);
    while (!half.empty() && (half.back() == ';' || half.back() == '\n' || half.back() == '\r')) half.pop_back();
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13, {{"/half/cty.dat", half}});
    TempDir dir;
    // The folder starts with the full file, so a half that slipped through would show both in
    // cty.dat and in a much shorter table.
    WriteFile(dir / "cty.dat", whole);
    RecordingReporter reporter;
    EXPECT_FALSE(RunCommand(ReferenceFile::Cty, ReferenceHosts{}, server.Url("/close/half/cty.dat"), dir.path(),
                            DownloadOptions{SharedTestPki().caFile}, reporter));
    // Two lines for the failed download and two for the conversion; the entry read next exists
    // only if the log got that far.
    ASSERT_EQ(reporter.log.size(), 4u);
    EXPECT_EQ(reporter.log[1].rfind("Download failed: the alias list on line ", 0), 0u) << reporter.log[1];
    EXPECT_EQ(ReadFile(dir / "cty.dat"), whole);
    // The row count of the full real cty.dat, the same figure as in the converter's real-data
    // test. A new data file changes both.
    EXPECT_EQ(test::LinesOf(dir / "ctybasic.txt").size(), 29200u);
}

// The whole file through the same routes passes: the routes cut nothing themselves.
TEST(DownloadCommand, WholeCtyWithoutALengthIsTaken) {
    if (test::UnderWine()) GTEST_SKIP() << kWineEndsNoBody;
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13, {{"/whole/cty.dat", kWholeCty}});
    TempDir dir;
    RecordingReporter reporter;
    // Uses the same /close route as the cut case, so the refusal there comes from the text and not
    // from the missing length. A body without a length is accepted if it is a complete country
    // file.
    EXPECT_TRUE(RunCommand(ReferenceFile::Cty, ReferenceHosts{}, server.Url("/close/whole/cty.dat"), dir.path(),
                           DownloadOptions{SharedTestPki().caFile}, reporter));
    EXPECT_EQ(ReadFile(dir / "cty.dat"), kWholeCty);
}

// The earlier cty.dat survives a failed download, so the table is still made.
TEST(DownloadCommand, CtyFailedDownloadConvertsTheEarlierCopy) {
    TestServer server(SharedTestPki().localhost, ServerTls::UpTo13);
    TempDir dir;
    WriteFile(dir / "cty.dat", kEarlierCty);
    RecordingReporter reporter;
    EXPECT_FALSE(RunCommand(ReferenceFile::Cty, ReferenceHosts{}, server.Url("/status/404"), dir.path(),
                                    DownloadOptions{SharedTestPki().caFile}, reporter));
    ASSERT_EQ(reporter.log.size(), 4u);
    EXPECT_EQ(reporter.log[0], "Starting cty.dat download");
    EXPECT_EQ(reporter.log[1].rfind("Download failed: ", 0), 0u) << reporter.log[1];
    // The transport's wording is left open; what matters is that the line begins as a failure and
    // names the status code.
    EXPECT_NE(reporter.log[1].find("404"), std::string::npos) << reporter.log[1];
    EXPECT_EQ(reporter.log[2], "Starting ctybasic.txt conversion");
    EXPECT_EQ(reporter.log[3], "Done..");
    EXPECT_EQ(ReadFile(dir / "cty.dat"), kEarlierCty);
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"), "XO,Oldland,EU {40.00^-5.00}\r\n");
}

TEST(DownloadCommand, CtyWithNothingToConvertStopsWithTheConversionError) {
    TempDir dir;
    RecordingReporter reporter;
    // The cty.dat host has a default, so both must be emptied to get a download that fails without
    // touching the network.
    const ReferenceHosts noHosts{"", ""};
    EXPECT_EQ(ErrorOf([&] { RunCommand(ReferenceFile::Cty, noHosts, "", dir.path(), {}, reporter); }),
              "File not found");
    // A failed download is logged and the command goes on, but a failed conversion leaves the
    // command as an error. With no cty.dat in the folder the log therefore ends at the
    // conversion's start line, without "Done..".
    EXPECT_EQ(reporter.log, (Lines{"Starting cty.dat download", "Download failed: no server is set for cty.dat",
                                   "Starting ctybasic.txt conversion"}));
}

}  // namespace
}  // namespace tarvonel
