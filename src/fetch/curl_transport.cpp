#include "curl_transport.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <curl/curl.h>
#if !TARVONEL_CURL_SCHANNEL
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#endif

#include "common/path_text.h"
#include "common/platform_file.h"
#include "fetch/ca_file.h"

namespace tarvonel {

namespace {

// Some sites still turn away clients that do not look like a browser.
constexpr const char* kUserAgent = "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0; MAAU)";
constexpr const char* kAcceptHeader = "Accept: *";
// The 1st to 9th redirect are followed, a 10th ends the download.
constexpr long kMaxRedirects = 9;
// No command may hang for ever on a dead server or a stalled transfer.
constexpr long kConnectTimeoutSeconds = 30;

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
#if TARVONEL_CURL_SCHANNEL
// Schannel takes the extra authorities as the PEM text itself.
using Certificates = std::string;
#else
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Certificates = std::vector<Certificate>;
#endif

// curl_global_init is not thread-safe; a function-local static runs it once.
CURLcode GlobalInit() {
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    return code;
}

struct BodySink {
    std::FILE* file = nullptr;
    std::uint64_t maxBytes = 0;  // 0: no limit
    std::uint64_t written = 0;
    int error = 0;
    bool tooLarge = false;
    std::string announced;  // the Content-Length of the latest answer, as sent
};

// "1 GB", "64 MB", or the bytes.
std::string LimitText(std::uint64_t bytes) {
    if (bytes % 1'000'000'000 == 0) return std::to_string(bytes / 1'000'000'000) + " GB";
    if (bytes % 1'000'000 == 0) return std::to_string(bytes / 1'000'000) + " MB";
    return std::to_string(bytes) + " bytes";
}

int ReportProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    const auto& progress = *static_cast<const TransferProgress*>(user);
    progress(static_cast<std::uint64_t>(received), static_cast<std::uint64_t>(expected));
    return 0;
}

long SslVersion(TlsVersions tls) {
    const long from12 = CURL_SSLVERSION_TLSv1_2;
    return tls == TlsVersions::Only12 ? from12 | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2)
                                      : from12 | static_cast<long>(CURL_SSLVERSION_MAX_DEFAULT);
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    // A body without an announced size is stopped before it passes the limit.
    if (sink->maxBytes != 0 && bytes > sink->maxBytes - sink->written) {
        sink->tooLarge = true;
        return 0;  // curl then ends the transfer with a write error
    }
    sink->written += bytes;
    if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
        sink->error = errno;
        return 0;  // curl then ends the transfer with a write error
    }
    return bytes;
}

// Keeps the size the latest answer announces, for the message when it is too large
// (libcurl refuses it before it records the size). Each answer of a redirect chain
// starts with its status line.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::string_view line(data, size * count);
    constexpr std::string_view kLength = "content-length:";
    if (line.rfind("HTTP/", 0) == 0) sink->announced.clear();
    if (line.size() > kLength.size()) {
        std::string name(line.substr(0, kLength.size()));
        for (char& c : name) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (name == kLength) {
            sink->announced.clear();
            for (const char c : line.substr(kLength.size())) {
                if (c >= '0' && c <= '9') sink->announced += c;
            }
        }
    }
    return size * count;
}

// Every certificate of a PEM file, or why there is none. The file is read into
// memory first (ReadCaFile): a FILE* may not cross into OpenSSL on every system.
std::string LoadCertificates(const std::filesystem::path& path, Certificates& certificates) {
    std::string pem;
    if (std::string failure = ReadCaFile(path, pem); !failure.empty()) return failure;

#if TARVONEL_CURL_SCHANNEL
    if (pem.find("-----BEGIN CERTIFICATE-----") != std::string::npos) certificates = std::move(pem);
#else
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                        &BIO_free);
    while (bio) {
        X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
        if (certificate == nullptr) break;
        certificates.emplace_back(certificate, &X509_free);
    }
    ERR_clear_error();  // the read that ends the loop leaves an error behind
#endif
    if (certificates.empty()) return "no certificate in the CA file " + PathText(path);
    return {};
}

#if !TARVONEL_CURL_SCHANNEL
// Runs after curl has loaded the system's authorities into the store, so the extra
// authorities are trusted besides them, not instead of them.
CURLcode TrustExtraAuthorities(CURL*, void* sslContext, void* user) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    for (const Certificate& certificate : *static_cast<const Certificates*>(user)) {
        X509_STORE_add_cert(store, certificate.get());  // a certificate already there is no fault
    }
    ERR_clear_error();
    return CURLE_OK;
}
#endif

// Settings of every download: TLS 1.2 (or newer where allowed), the peer and its
// name verified, https only (redirects too), no proxy, no credentials, no cookies.
CURLcode Configure(CURL* curl, const std::string& url, TlsVersions tls, curl_slist* headers, BodySink& sink,
                   char* errorText) {
    const std::pair<CURLoption, long> numbers[] = {
        {CURLOPT_NOSIGNAL, 1L},
        {CURLOPT_HTTPGET, 1L},
        {CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)},
        {CURLOPT_SSLVERSION, SslVersion(tls)},
        {CURLOPT_SSL_VERIFYPEER, 1L},
        {CURLOPT_SSL_VERIFYHOST, 2L},
        {CURLOPT_FOLLOWLOCATION, 1L},
        {CURLOPT_MAXREDIRS, kMaxRedirects},
        {CURLOPT_FAILONERROR, 1L},
        {CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED)},
        {CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds},
        {CURLOPT_LOW_SPEED_LIMIT, kSlowestBytesPerSecond},
        {CURLOPT_LOW_SPEED_TIME, kSlowestSeconds},
    };
    const std::pair<CURLoption, const char*> texts[] = {
        {CURLOPT_URL, url.c_str()},
        {CURLOPT_PROTOCOLS_STR, "https"},
        {CURLOPT_REDIR_PROTOCOLS_STR, "https"},
        {CURLOPT_PROXY, ""},  // also keeps the proxy variables of the environment out
        {CURLOPT_USERAGENT, kUserAgent},
    };
    for (const auto& [option, value] : numbers) {
        if (const CURLcode code = curl_easy_setopt(curl, option, value); code != CURLE_OK) return code;
    }
    for (const auto& [option, value] : texts) {
        if (const CURLcode code = curl_easy_setopt(curl, option, value); code != CURLE_OK) return code;
    }
#if defined(_WIN32) && !TARVONEL_CURL_SCHANNEL
    // A Windows libcurl on OpenSSL has no CA bundle of its own: take the authorities
    // of the Windows certificate store.
    if (const CURLcode code = curl_easy_setopt(curl, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
        code != CURLE_OK) {
        return code;
    }
#endif
    // An answer announcing more than the limit is refused before its body.
    if (sink.maxBytes != 0) {
        if (const CURLcode code = curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                                                   static_cast<curl_off_t>(sink.maxBytes));
            code != CURLE_OK) {
            return code;
        }
    }
    CURLcode code = curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (code == CURLE_OK) code = curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (code == CURLE_OK) code = curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    if (code == CURLE_OK) code = curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (code == CURLE_OK) code = curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReadHeader);
    if (code == CURLE_OK) code = curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
    return code;
}

#if TARVONEL_CURL_SCHANNEL
// Schannel verifies the server against these authorities alone (curl hands them to
// Windows as the only roots of the chain): with --cacert, the Windows certificate
// store is not asked for that download.
CURLcode AddExtraAuthorities(CURL* curl, Certificates& certificates) {
    curl_blob blob{certificates.data(), certificates.size(), CURL_BLOB_NOCOPY};
    return curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
}
#else
CURLcode AddExtraAuthorities(CURL* curl, Certificates& certificates) {
    CURLcode code = curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &TrustExtraAuthorities);
    if (code == CURLE_OK) code = curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &certificates);
    return code;
}
#endif

CURLcode ReportProgressTo(CURL* curl, const TransferProgress& progress) {
    CURLcode code = curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
    if (code == CURLE_OK) code = curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    if (code == CURLE_OK) code = curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    return code;
}

std::string Reason(CURLcode code, const char* errorText) {
    const std::string text = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
    // OpenSSL says what is wrong with the certificate; Schannel gives only the name
    // of a Windows call and a code, which a user cannot read.
    if (code == CURLE_PEER_FAILED_VERIFICATION && text.find("certificate") == std::string::npos) {
        return "the server's certificate is not trusted (" + text + ")";
    }
    return text;
}

TransferResult Failure(std::string reason, long status = 0) { return TransferResult{std::move(reason), status}; }

long StatusOf(CURL* curl) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

std::string AnnouncedTooMuch(const BodySink& sink) {
    const std::string size = sink.announced.empty() ? "a size" : sink.announced + " bytes";
    return "the server announced " + size + ", more than the limit of " + LimitText(sink.maxBytes);
}

}  // namespace

TransferResult CurlGet(const std::string& url, std::FILE* body, const HttpsSettings& settings) {
    if (const CURLcode code = GlobalInit(); code != CURLE_OK) return Failure(curl_easy_strerror(code));

    Certificates extraAuthorities;
    if (!settings.extraCaFile.empty()) {
        if (std::string failure = LoadCertificates(settings.extraCaFile, extraAuthorities); !failure.empty()) {
            return Failure(std::move(failure));
        }
    }

    const CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return Failure("the HTTPS client could not be started");
    const HeaderList headers(curl_slist_append(nullptr, kAcceptHeader), &curl_slist_free_all);
    if (!headers) return Failure("the HTTPS client could not be started");

    char errorText[CURL_ERROR_SIZE] = {};
    BodySink sink;
    sink.file = body;
    sink.maxBytes = settings.maxBytes;
    CURLcode code = Configure(curl.get(), url, settings.tls, headers.get(), sink, errorText);
    if (code == CURLE_OK && !extraAuthorities.empty()) code = AddExtraAuthorities(curl.get(), extraAuthorities);
    if (code == CURLE_OK && settings.progress) code = ReportProgressTo(curl.get(), settings.progress);
    if (code == CURLE_OK && settings.timeLimit.count() > 0) {
        code = curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeLimit.count()));
    }
    if (code != CURLE_OK) return Failure(Reason(code, errorText));

    const auto start = std::chrono::steady_clock::now();
    code = curl_easy_perform(curl.get());
    const auto took = std::chrono::steady_clock::now() - start;
    const long status = StatusOf(curl.get());
    if (code == CURLE_FILESIZE_EXCEEDED) return Failure(AnnouncedTooMuch(sink), status);
    if (code == CURLE_WRITE_ERROR && sink.tooLarge) {
        return Failure("the server sent more than the limit of " + LimitText(settings.maxBytes), status);
    }
    if (code == CURLE_WRITE_ERROR && sink.error != 0) {
        return Failure("cannot write the downloaded file: " + std::generic_category().message(sink.error), status);
    }
    // The connect time-out gives the same code; only the speed limit says "too slow".
    if (code == CURLE_OPERATION_TIMEDOUT && std::string_view(errorText).find("too slow") != std::string_view::npos) {
        return Failure(TooSlowReason(), status);
    }
    // The connect time-out gives the same code too, but long before the whole limit.
    if (code == CURLE_OPERATION_TIMEDOUT && settings.timeLimit.count() > 0 && took >= settings.timeLimit) {
        return Failure(TooLongReason(settings.timeLimit), status);
    }
    // OpenSSL says how much of an announced body did not come; Schannel calls the
    // same cut "a failure when receiving data" (no TLS close before the connection's).
    curl_off_t announced = -1, received = 0;
    if (code == CURLE_RECV_ERROR &&
        curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
        curl_easy_getinfo(curl.get(), CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK && received < announced) {
        return Failure("the transfer broke off with " + std::to_string(announced - received) + " of " +
                           std::to_string(announced) + " bytes still to come (" + Reason(code, errorText) + ")",
                       status);
    }
    if (code != CURLE_OK) return Failure(Reason(code, errorText), status);

    // A final answer outside 2xx (a redirect without a place to go) is no file.
    if (status < 200 || status > 299) {
        return Failure("the server answered with status " + std::to_string(status), status);
    }
    return TransferResult{{}, status};
}

HttpsTransport CurlTransport() { return &CurlGet; }

}  // namespace tarvonel
