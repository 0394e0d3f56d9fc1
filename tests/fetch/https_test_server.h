#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

#include "test_pki.h"

namespace tarvonel::test {

// The body of "/file": line ends, a Ctrl-Z and a NUL must all arrive unchanged.
extern const std::string kServedBody;

// Which TLS versions a test server offers.
enum class ServerTls { UpTo13, Only13, Only11 };

// A real HTTP or HTTPS server on 127.0.0.1, on a free port, running on a thread of
// its own from construction until destruction. Its routes:
//   /file            kServedBody
//   /empty           200 with no body
//   /status/404      404 with a body
//   /hop/N           the first of N redirects in a row, the last to /file
//   /broken          announces 1000 bytes, sends 500, then drops the connection
//   /redirect?to=U   a redirect to U
//   /announce/N      announces N bytes, sends up to 64 KB of them, then drops the connection
//   /chunked/N       N bytes without a Content-Length (chunked)
//   /hold/N          N bytes without a Content-Length, then nothing until the server stops
//   /hold            no answer at all until the server stops
//   /trickle         64 bytes every 20 ms (above the slowest speed) without a Content-Length, until the server stops
// plus any fixed bodies given at construction (any query is ignored), each at its
// path P and also at
//   /close/P         without a Content-Length, the connection closed after it
//   /short/N/P       announcing N bytes (fewer than it has), then sending it whole
class TestServer {
public:
    // HTTPS with the given identity.
    TestServer(const Identity& identity, ServerTls tls, std::map<std::string, std::string> extraBodies = {});
    // Plain HTTP.
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const;

    int Requests() const;
    httplib::Headers LastRequestHeaders() const;
    std::string LastRequestMethod() const;
    int NegotiatedTlsVersion() const;  // of the last finished handshake, 0 before any

private:
    void AddRoutes(std::map<std::string, std::string> extraBodies);
    void Start();
    void Record(const httplib::Request& request);
    void HoldUntilStopping() const;

    std::unique_ptr<httplib::Server> server_;
    bool https_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    int requests_ = 0;
    httplib::Headers lastHeaders_;
    std::string lastMethod_;
    std::atomic<bool> stopping_{false};  // ends the answers that hold
};

// The TLS version a bare OpenSSL client, allowed only `version`, settles with the
// server on 127.0.0.1:port, or 0 when the handshake fails. Shows what a server
// really offers.
int ProbeTlsVersion(int port, int version);

}  // namespace tarvonel::test
