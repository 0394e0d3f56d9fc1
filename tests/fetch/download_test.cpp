/*
 * Downloads single files from local HTTPS servers and checks the result, the target file and what
 * the server saw. Download() sends each request through the real curl transport, and DownloadTest
 * supplies the test certificates and options that trust them. Where a download must fail, a test
 * usually puts kEarlierCopy at the target first and then checks that it is unchanged and alone in
 * its folder. The server's request count tells a download refused beforehand from one that failed
 * on the way. Later tests cover the limits on size, time and speed.
 */
#include "fetch/download.h"

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sys/stat.h>

#include "fetch/curl_transport.h"
#include "https_test_server.h"
#include "test_pki.h"
#include "test_support.h"

namespace tarvonel {
namespace {

namespace fs = std::filesystem;
using test::FileNamesIn;
using test::ReadFile;
using test::ServerTls;
using test::TempDir;
using test::TestServer;
using test::WriteFile;

// Differs from the body the servers send, so the content of the target shows which of the two is
// there.
const std::string kEarlierCopy = "earlier copy\r\n";

// Makes a new transport for each call, so no connection or setting carries over from one download
// to the next.
DownloadResult Download(const std::string& url, const fs::path& path, const DownloadOptions& options) {
    return DownloadToFile(CurlTransport(), url, path, options);
}

// Every test server presents certificates made for this run; only the test
// authority is trusted besides the system's.
class DownloadTest {
protected:
    static const test::TestPki& Pki() { return test::SharedTestPki(); }
    // Only the CA file is set and the rest keeps its defaults. The options come back by value, so
    // a test can change its copy without touching another test.
    static DownloadOptions TrustTestAuthority() { return DownloadOptions{Pki().caFile}; }
};

// Each kind other than Trusted changes one thing: the certificate (from an unknown authority, or
// for another host) or the TLS versions. A failed download can then be put down to that one thing.
enum class ServerKind { Trusted, Untrusted, OtherHost, Only13, Only11 };

std::unique_ptr<TestServer> StartServer(const test::TestPki& pki, ServerKind kind) {
    switch (kind) {
        case ServerKind::Trusted:
            return std::make_unique<TestServer>(pki.localhost, ServerTls::UpTo13);
        case ServerKind::Untrusted:
            return std::make_unique<TestServer>(pki.untrusted, ServerTls::UpTo13);
        case ServerKind::OtherHost:
            return std::make_unique<TestServer>(pki.otherHost, ServerTls::UpTo13);
        case ServerKind::Only13:
            return std::make_unique<TestServer>(pki.localhost, ServerTls::Only13);
        case ServerKind::Only11:
            return std::make_unique<TestServer>(pki.localhost, ServerTls::Only11);
    }
    // Every enumerator returns above; this line serves compilers that warn about a path without a
    // value.
    return nullptr;
}

struct SuccessCase {
    const char* name;
    const char* path;
    bool earlierCopy;
    bool readOnly;
};

class DownloadSucceeds : public DownloadTest, public ::testing::TestWithParam<SuccessCase> {};

TEST_P(DownloadSucceeds, ReplacesTheFileWithTheBody) {
    const SuccessCase& row = GetParam();
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    TempDir dir;
    const fs::path target = dir / "calls.txt";
    if (row.earlierCopy) WriteFile(target, kEarlierCopy);
    // The target loses its write permission and must still be replaced. permissions() throws on a
    // missing file, so a row with readOnly set needs earlierCopy as well.
    if (row.readOnly) fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const DownloadResult result = Download(server.Url(row.path), target, TrustTestAuthority());
    EXPECT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.reason, "");
    EXPECT_EQ(ReadFile(target), test::kServedBody);
    // The target is the only file left, so whatever the download wrote on the way is gone after a
    // success too.
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"calls.txt"});
}

// Nine redirects are followed here, and the row "tenth_redirect" below fails, so together they fix
// the limit.
INSTANTIATE_TEST_SUITE_P(DownloadToFile, DownloadSucceeds,
                         ::testing::Values(SuccessCase{"replaces_earlier_copy", "/file", true, false},
                                           SuccessCase{"creates_missing_file", "/file", false, false},
                                           SuccessCase{"replaces_read_only_copy", "/file", true, true},
                                           SuccessCase{"follows_nine_redirects", "/hop/9", true, false}),
                         test::RowName);

struct FailureCase {
    const char* name;
    ServerKind server;
    const char* path;
    const char* reasonHas;  // a piece of the reason the user reads
    int offeredTls;         // a version the server must be seen to offer, 0 for none
};

class DownloadFails : public DownloadTest, public ::testing::TestWithParam<FailureCase> {};

TEST_P(DownloadFails, LeavesTheEarlierCopyExactlyAsItWas) {
    const FailureCase& row = GetParam();
    // Only rows that name a TLS version are skipped under wine; those with 0 still run there.
    if (row.offeredTls != 0 && test::UnderWine()) {
        GTEST_SKIP() << "wine's Schannel (on GnuTLS) has neither TLS 1.1 nor TLS 1.3: the handshake fails before "
                        "any version is weighed";
    }
    const std::unique_ptr<TestServer> server = StartServer(Pki(), row.server);
    if (row.offeredTls != 0) {
        // Asks the server directly for the version under test. Without this, a TLS library that
        // refuses to serve such a version would also make the download fail, and the row would
        // pass for the wrong reason.
        ASSERT_EQ(test::ProbeTlsVersion(server->port(), row.offeredTls), row.offeredTls)
            << "the server does not speak the version under test";
    }
    TempDir dir;
    const fs::path target = dir / "cty.dat";
    WriteFile(target, kEarlierCopy);
    // A mode set on purpose: a new file put in place of the old one would usually get the default
    // mode and be noticed, even with the same content.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // Catches a rewrite with the same bytes, which a comparison of content cannot see. It is read
    // after the write and the change of mode, just before the download.
    const auto stamp = fs::last_write_time(target);

    const DownloadResult result = Download(server->Url(row.path), target, TrustTestAuthority());
    EXPECT_FALSE(result.ok);
    // Only a piece of the reason is compared, so the rest of the sentence may vary.
    EXPECT_NE(result.reason.find(row.reasonHas), std::string::npos) << result.reason;
    EXPECT_EQ(ReadFile(target), kEarlierCopy);
#ifdef _WIN32
    // Windows keeps a read-only flag, no mode: the file must still be writable.
    EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_write, fs::perms::none);
#else
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif
    EXPECT_EQ(fs::last_write_time(target), stamp);
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"cty.dat"});
}

// The rows for certificates and TLS ask for /file, which downloads well from the trusted server,
// so the path is not what fails. Servers limited to TLS 1.3 and to TLS 1.1 are both refused, the
// version above and the version below the TLS 1.2 that these downloads settle on.
INSTANTIATE_TEST_SUITE_P(
    DownloadToFile, DownloadFails,
    ::testing::Values(
        FailureCase{"error_status", ServerKind::Trusted, "/status/404", "404", 0},
        FailureCase{"empty_body", ServerKind::Trusted, "/empty", "empty", 0},
        FailureCase{"transfer_broken_halfway", ServerKind::Trusted, "/broken", "500", 0},
        FailureCase{"tenth_redirect", ServerKind::Trusted, "/hop/10", "redirect", 0},
        FailureCase{"untrusted_certificate", ServerKind::Untrusted, "/file", "certificate", 0},
        FailureCase{"certificate_for_another_host", ServerKind::OtherHost, "/file", "name", 0},
        FailureCase{"server_offers_only_tls_1_3", ServerKind::Only13, "/file", "protocol", TLS1_3_VERSION},
        FailureCase{"server_offers_only_tls_1_1", ServerKind::Only11, "/file", "protocol", TLS1_1_VERSION}),
    test::RowName);

// DownloadTest is not a gtest fixture itself, because TestWithParam already brings in
// ::testing::Test and a second copy of that base would be ambiguous. Tests without parameters add
// the base here.
class DownloadToFileTest : public DownloadTest, public ::testing::Test {};

TEST_F(DownloadToFileTest, NeverFollowsARedirectToPlainHttp) {
    // Built without a certificate, this server speaks plain HTTP and is the target of the
    // redirect.
    TestServer plain;
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    TempDir dir;
    WriteFile(dir / "calls.txt", kEarlierCopy);
    const DownloadResult result =
        Download(server.Url("/redirect?to=" + plain.Url("/file")), dir / "calls.txt", TrustTestAuthority());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("http"), std::string::npos) << result.reason;
    // The first server was asked once and the plain one not at all: the redirect arrived and was
    // refused before any connection to its target was used for a request.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(plain.Requests(), 0);
    EXPECT_EQ(ReadFile(dir / "calls.txt"), kEarlierCopy);
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"calls.txt"});
}

TEST_F(DownloadToFileTest, SendsAPlainGetWithTheBrowserHeaders) {
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    TempDir dir;
    ASSERT_TRUE(Download(server.Url("/file"), dir / "calls.txt", TrustTestAuthority()).ok);
    const httplib::Headers headers = server.LastRequestHeaders();
    EXPECT_EQ(server.LastRequestMethod(), "GET");
    // The headers are a multimap, so a count of 1 also rules out a second User-Agent beside the
    // wanted one. The assertion must come first: find() on a missing name gives end(), which may
    // not be read.
    ASSERT_EQ(headers.count("User-Agent"), 1u);
    EXPECT_EQ(headers.find("User-Agent")->second,
              "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0; MAAU)");
    ASSERT_EQ(headers.count("Accept"), 1u);
    EXPECT_EQ(headers.find("Accept")->second, "*");
    // Nothing that could identify the user goes along with the request.
    EXPECT_EQ(headers.count("Authorization"), 0u);
    EXPECT_EQ(headers.count("Cookie"), 0u);
}

TEST_F(DownloadToFileTest, SettlesOnTls12WithAServerThatOffersMore) {
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    // Shows first that the server would take TLS 1.3, so the TLS 1.2 seen below is the client's
    // choice and not the server's limit.
    ASSERT_EQ(test::ProbeTlsVersion(server.port(), TLS1_3_VERSION), TLS1_3_VERSION);
    TempDir dir;
    ASSERT_TRUE(Download(server.Url("/file"), dir / "calls.txt", TrustTestAuthority()).ok);
    EXPECT_EQ(server.NegotiatedTlsVersion(), TLS1_2_VERSION);
}

// Each row spoils one condition, the URL, the target's folder or the CA file, and leaves the other
// two good.
struct RefusedCase {
    const char* name;
    bool withUrl;
    const char* target;  // inside the test folder
    bool caFileExists;
};

class DownloadRefused : public DownloadTest, public ::testing::TestWithParam<RefusedCase> {};

// Nothing is sent when there is nowhere to put the body or nothing to trust.
TEST_P(DownloadRefused, SendsNoRequest) {
    const RefusedCase& row = GetParam();
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    TempDir dir;
    DownloadOptions options = TrustTestAuthority();
    // A path in the fresh temp folder, so the file is certain to be missing.
    if (!row.caFileExists) options.extraCaFile = dir / "no-such-ca.crt";
    const DownloadResult result =
        Download(row.withUrl ? server.Url("/file") : std::string(), dir / row.target, options);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(server.Requests(), 0);
    // Not even a temp file was begun, and the missing folder was not created either.
    EXPECT_TRUE(FileNamesIn(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(DownloadToFile, DownloadRefused,
                         ::testing::Values(RefusedCase{"no_url", false, "calls.txt", true},
                                           RefusedCase{"missing_folder", true, "missing/calls.txt", true},
                                           RefusedCase{"missing_ca_file", true, "calls.txt", false}),
                         test::RowName);

struct CaFileCase {
    const char* name;
    const char* reasonAfterPath;  // after "the CA file <path>"
};

class DownloadCaFile : public DownloadTest, public ::testing::TestWithParam<CaFileCase> {};

// Only a regular PEM file of at most 4 MB is read: a FIFO would block the download
// for ever, a folder read as empty, a huge file read whole.
TEST_P(DownloadCaFile, IsRefusedBeforeAnyRequest) {
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    TempDir dir;
    const fs::path ca = dir / "ca.pem";
    const std::string name = GetParam().name;
    // The name of the row selects what is put at the CA path, so these strings must match the
    // names in the table below; a row with another name would test a missing file.
    if (name == "folder") fs::create_directory(ca);
    if (name == "fifo") {
#ifdef _WIN32
        GTEST_SKIP() << "Windows has no FIFO in its file system";
#else
        // The FIFO has no writer. Opening it for reading would wait for one, so code that opened
        // the file before looking at its type would hang here and not fail.
        ASSERT_EQ(mkfifo(ca.c_str(), 0600), 0);
#endif
    }
    // The real test authority followed by 4,000,001 newlines. The certificates in it are still
    // good, so its size is the only ground for refusing it.
    if (name == "over_4_mb") WriteFile(ca, ReadFile(Pki().caFile) + std::string(4'000'001, '\n'));
    DownloadOptions options;
    options.extraCaFile = ca;
    const DownloadResult result = Download(server.Url("/file"), dir / "calls.txt", options);
    EXPECT_FALSE(result.ok);
    // The reason is compared whole, with the path the user gave in the middle of it.
    EXPECT_EQ(result.reason, "the CA file " + ca.string() + GetParam().reasonAfterPath);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_FALSE(fs::exists(dir / "calls.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    DownloadToFile, DownloadCaFile,
    ::testing::Values(CaFileCase{"folder", " is a folder: give the PEM file in it"},
                      CaFileCase{"fifo", " is no regular file (a pipe, a device or a socket): give a PEM file"},
                      CaFileCase{"over_4_mb", " is larger than 4 MB: no file of certificate authorities is that large"}),
    test::RowName);

TEST_F(DownloadToFileTest, ABodyTheCheckRefusesReplacesNothing) {
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    TempDir dir;
    WriteFile(dir / "cty.dat", kEarlierCopy);
    DownloadOptions options = TrustTestAuthority();
    std::string checked;
    // The check gets the path of the received body before the target is replaced, and a text that
    // is not empty refuses it. The body is read inside the check because that file is gone once
    // the download returns.
    options.check = [&checked](const fs::path& body) {
        checked = ReadFile(body);
        return std::string("not the file");
    };
    const DownloadResult result = Download(server.Url("/file"), dir / "cty.dat", options);
    EXPECT_FALSE(result.ok);
    // The text from the check becomes the reason as it stands, without anything added.
    EXPECT_EQ(result.reason, "not the file");
    // The check saw the complete body, not a part of it.
    EXPECT_EQ(checked, test::kServedBody);
    EXPECT_EQ(ReadFile(dir / "cty.dat"), kEarlierCopy);
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"cty.dat"});
}

TEST_F(DownloadToFileTest, ReportsTheBytesAndTheFinalStatus) {
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    TempDir dir;
    DownloadOptions options = TrustTestAuthority();
    std::uint64_t received = 0;
    std::uint64_t expected = 0;
    // Each call overwrites the two numbers, so after the download they hold those of the last
    // report.
    options.progress = [&](std::uint64_t r, std::uint64_t e) {
        received = r;
        expected = e;
    };
    const DownloadResult fetched = Download(server.Url("/file"), dir / "calls.txt", options);
    EXPECT_EQ(fetched.status, 200);
    // The served body is 38 bytes long; the last report must give that both as received and as
    // expected.
    EXPECT_EQ(received, 38u);
    EXPECT_EQ(expected, 38u);
    // The status is filled in for a failed download too, so a caller can tell a 404 from other
    // failures.
    EXPECT_EQ(Download(server.Url("/status/404"), dir / "calls.txt", TrustTestAuthority()).status, 404);
}

// Files named as older versions named their temp files are someone else's: a
// download never removes any of them, however old.
TEST_F(DownloadToFileTest, LeavesFilesNamedLikeOldTempFiles) {
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    TempDir dir;
    WriteFile(dir / "calls.txt", kEarlierCopy);
    // Two days old, so a cleanup that removed leftovers by age would be likely to take these files
    // and be caught.
    const auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    // One name begins with the target's own name and the other has nothing to do with it; both
    // must stay.
    for (const char* name : {"calls.txt.0123abcd.download", "video.20230815.download"}) {
        WriteFile(dir / name, "partial");
        fs::last_write_time(dir / name, twoDaysAgo);
    }
    EXPECT_FALSE(Download(server.Url("/status/404"), dir / "calls.txt", TrustTestAuthority()).ok);
    EXPECT_EQ(FileNamesIn(dir.path()),
              (std::vector<std::string>{"calls.txt", "calls.txt.0123abcd.download", "video.20230815.download"}));
    EXPECT_EQ(ReadFile(dir / "calls.txt"), kEarlierCopy);
}

// The path decides whether the server announces a size (/announce) or sends the body without one
// (/chunked); the number in it is the size in bytes.
struct LimitCase {
    const char* name;
    const char* path;
    bool ok;
    const char* reason;
};

class DownloadLimit : public DownloadTest, public ::testing::TestWithParam<LimitCase> {};

// A server announcing or sending without end must not fill the disk: a larger
// announced size is refused before the body, a larger body without one is stopped
// at the limit, and the earlier copy stays.
TEST_P(DownloadLimit, KeepsTheBodyWithinTheLimit) {
    const LimitCase& row = GetParam();
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    TempDir dir;
    WriteFile(dir / "calls.txt", kEarlierCopy);
    DownloadOptions options = TrustTestAuthority();
    // A small limit, so that the bodies at its edge are quick to send.
    options.maxBytes = 100'000;
    const DownloadResult result = Download(server.Url(row.path), dir / "calls.txt", options);
    EXPECT_EQ(result.ok, row.ok);
    EXPECT_EQ(result.reason, row.reason);
    // The limit itself is still allowed: a body of 100,000 bytes replaces the earlier copy, and
    // one of 100,001 leaves it in place.
    EXPECT_EQ(fs::file_size(dir / "calls.txt"), row.ok ? 100'000u : kEarlierCopy.size());
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"calls.txt"});
}

// The wording tells the two refusals apart: "announced" when the size was known beforehand, "sent"
// when the body ran past the limit. The second cannot name a total, since the transfer was
// stopped.
INSTANTIATE_TEST_SUITE_P(
    DownloadToFile, DownloadLimit,
    ::testing::Values(
        LimitCase{"announced_over_the_limit", "/announce/100001", false,
                  "the server announced 100001 bytes, more than the limit of 100000 bytes"},
        LimitCase{"announced_twenty_gigabytes", "/announce/20000000000", false,
                  "the server announced 20000000000 bytes, more than the limit of 100000 bytes"},
        LimitCase{"unannounced_over_the_limit", "/chunked/100001", false,
                  "the server sent more than the limit of 100000 bytes"},
        LimitCase{"unannounced_at_the_limit", "/chunked/100000", true, ""}),
    test::RowName);

TEST(DownloadLimits, AreFarAboveAnyRealFile) {
    EXPECT_EQ(kMaxDayBytes, 1'000'000'000u);
    EXPECT_EQ(kMaxListBytes, 64'000'000u);
    // Options left alone carry the limit for lists, so a download of a day has to ask for the
    // larger one.
    EXPECT_EQ(DownloadOptions{}.maxBytes, kMaxListBytes);
}

// A server that trickles fast enough never to be too slow still meets the time
// limit, made short here.
TEST_F(DownloadToFileTest, GivesUpAtTheTimeLimit) {
    // The time limit is needed beside the limit on speed: at the slowest speed allowed, 1024 bytes
    // a second, a list of 64,000,000 bytes would take 62,500 seconds, more than 17 hours.
    TestServer server(Pki().localhost, ServerTls::UpTo13);
    TempDir dir;
    WriteFile(dir / "calls.txt", kEarlierCopy);
    DownloadOptions options = TrustTestAuthority();
    options.timeLimit = std::chrono::milliseconds(1500);
    const DownloadResult result = Download(server.Url("/trickle"), dir / "calls.txt", options);
    EXPECT_FALSE(result.ok);
    // 1500 ms is no whole number of minutes, and the reason gives it in milliseconds.
    EXPECT_EQ(result.reason, "the download took longer than its limit of 1500 ms");
    EXPECT_EQ(ReadFile(dir / "calls.txt"), kEarlierCopy);
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"calls.txt"});
}

struct TimeLimitCase {
    const char* name;
    std::uint64_t maxBytes;
    std::chrono::milliseconds limit;
    const char* reason;
};

class DownloadTimeLimitRow : public ::testing::TestWithParam<TimeLimitCase> {};

// An hour for each GB of the size limit, at least 10 minutes.
TEST_P(DownloadTimeLimitRow, GrowsWithTheSizeLimit) {
    // Half a GB gives half an hour. A list's 64 MB would give just under 4 minutes and is raised
    // to 10, as is a limit of 0 bytes.
    EXPECT_EQ(DownloadTimeLimit(GetParam().maxBytes), GetParam().limit);
    EXPECT_EQ(TooLongReason(GetParam().limit), GetParam().reason);
}

// The reasons use the largest unit that fits exactly: 30 minutes stay minutes, 180 minutes become
// 3 hours, and a single hour is written "1 hour".
INSTANTIATE_TEST_SUITE_P(
    DownloadToFile, DownloadTimeLimitRow,
    ::testing::Values(
        TimeLimitCase{"a_list", kMaxListBytes, std::chrono::minutes(10),
                      "the download took longer than its limit of 10 minutes"},
        TimeLimitCase{"nothing", 0, std::chrono::minutes(10), "the download took longer than its limit of 10 minutes"},
        TimeLimitCase{"a_day", kMaxDayBytes, std::chrono::hours(1), "the download took longer than its limit of 1 hour"},
        TimeLimitCase{"three_gigabytes", 3'000'000'000, std::chrono::hours(3),
                      "the download took longer than its limit of 3 hours"},
        TimeLimitCase{"half_a_gigabyte", 500'000'000, std::chrono::minutes(30),
                      "the download took longer than its limit of 30 minutes"}),
    test::RowName);

TEST(HttpsGet, SaysWhenAServerIsTooSlow) {
    EXPECT_EQ(kSlowestBytesPerSecond, 1024);
    EXPECT_EQ(kSlowestSeconds, 60);
    // The message is tied to the two constants above: 1024 bytes a second is written as 1 KB/s.
    // Whoever changes a constant must expect this text to change with it.
    EXPECT_EQ(TooSlowReason(), "the server sent less than 1 KB/s for 60 seconds");
}

}  // namespace
}  // namespace tarvonel
