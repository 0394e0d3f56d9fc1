#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>

#include <openssl/ssl.h>

#include "https_test_server.h"

namespace tarvonel::test {

// The length is given because the text contains a zero byte: built from the pointer alone, the
// string would end after "third", at 31 bytes instead of 38. The mixed line ends and the 0x1A byte
// show up a client that writes in text mode.
const std::string kServedBody = std::string("first line\r\nsecond line\n\x1a third\0tail\r\n", 38);

namespace {

// Handshake versions are recorded per server context.
std::atomic<int>& VersionSlot(const SSL_CTX* context) {
    static std::mutex mutex;
    static std::map<const SSL_CTX*, std::atomic<int>> slots;
    // The lock covers only the lookup. The returned reference stays valid after it, since a
    // std::map never moves its elements, and the atomic guards later reads and writes. A context
    // seen for the first time gets a slot holding 0.
    std::lock_guard<std::mutex> lock(mutex);
    return slots[context];
}

void RecordHandshake(const SSL* ssl, int where, int) {
    // OpenSSL calls this at many stages of a connection; the version is stored only once a
    // handshake has finished, so a refused one leaves the slot as it was. A later handshake
    // overwrites an earlier one.
    if ((where & SSL_CB_HANDSHAKE_DONE) != 0) VersionSlot(SSL_get_SSL_CTX(ssl)).store(SSL_version(ssl));
}

void LimitTls(SSL_CTX* context, ServerTls tls) {
    switch (tls) {
        // Sets only the upper bound; the lowest version stays at the library's default. The other
        // two cases pin both ends to one version.
        case ServerTls::UpTo13:
            SSL_CTX_set_max_proto_version(context, TLS1_3_VERSION);
            break;
        case ServerTls::Only13:
            SSL_CTX_set_min_proto_version(context, TLS1_3_VERSION);
            SSL_CTX_set_max_proto_version(context, TLS1_3_VERSION);
            break;
        case ServerTls::Only11:
            // OpenSSL 3 refuses TLS 1.1 above security level 0.
            SSL_CTX_set_security_level(context, 0);
            SSL_CTX_set_cipher_list(context, "DEFAULT:@SECLEVEL=0");
            SSL_CTX_set_min_proto_version(context, TLS1_1_VERSION);
            SSL_CTX_set_max_proto_version(context, TLS1_1_VERSION);
            break;
    }
    SSL_CTX_set_info_callback(context, &RecordHandshake);
}

}  // namespace

TestServer::TestServer(const Identity& identity, ServerTls tls, std::map<std::string, std::string> extraBodies)
    : https_(true) {
    auto server =
        std::make_unique<httplib::SSLServer>(identity.certificate.string().c_str(), identity.key.string().c_str());
    // Throwing here is harmless to clean up, because the thread does not exist yet.
    if (!server->is_valid()) throw std::runtime_error("test server: certificate or key not accepted");
    // Has to come before Start(), so that the first connection already meets the limits and the
    // handshake callback.
    LimitTls(server->ssl_context(), tls);
    server_ = std::move(server);
    AddRoutes(std::move(extraBodies));
    Start();
}

TestServer::TestServer() : server_(std::make_unique<httplib::Server>()), https_(false) {
    AddRoutes({});
    Start();
}

TestServer::~TestServer() {
    // Must be set before the join: handlers in HoldUntilStopping() or the trickle route return
    // only once they see it, and the listening thread waits for its handlers before it ends.
    stopping_ = true;
    // stop() only reaches a server that has started listening.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server_->stop();
    // The thread uses server_, so it has to end before the members are destroyed.
    thread_.join();
}

void TestServer::Start() {
    // Binding happens here and not in the thread, so port_ is known to Url() when the constructor
    // returns, and a failure is thrown to the test before there is a thread to join.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server: no port on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

std::string TestServer::Url(const std::string& path) const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void TestServer::Record(const httplib::Request& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Redirects count too: a client that follows /hop/3 to the end makes four requests.
    ++requests_;
    lastHeaders_ = request.headers;
    lastMethod_ = request.method;
}

void TestServer::HoldUntilStopping() const {
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

int TestServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Returns a copy taken under the lock, so a request arriving meanwhile cannot change what the test
// is looking at.
httplib::Headers TestServer::LastRequestHeaders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastHeaders_;
}

std::string TestServer::LastRequestMethod() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastMethod_;
}

// Answers 0 for plain HTTP and also while no handshake has finished. The cast is valid because
// https_ is true only when the constructor made an SSLServer.
int TestServer::NegotiatedTlsVersion() const {
    if (!https_) return 0;
    return VersionSlot(static_cast<httplib::SSLServer&>(*server_).ssl_context()).load();
}

void TestServer::AddRoutes(std::map<std::string, std::string> extraBodies) {
    httplib::Server& s = *server_;
    s.Get("/file", [this](const httplib::Request& request, httplib::Response& response) {
        // Each handler records before it answers, so a client that has its response will find the
        // request already counted.
        Record(request);
        response.set_content(kServedBody, "application/octet-stream");
    });
    s.Get("/empty", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        response.set_content("", "text/plain");
    });
    s.Get("/status/404", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        response.status = 404;
        // The error has a body, so a client that overlooks the status would save this text as the
        // file.
        response.set_content("no such file here", "text/plain");
    });
    s.Get(R"(/hop/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        const int left = std::stoi(request.matches[1]);
        // The number is how many redirects come before the body: /hop/3 leads to /hop/2, /hop/1
        // and then /file.
        response.set_redirect(left > 1 ? "/hop/" + std::to_string(left - 1) : "/file");
    });
    s.Get("/broken", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        // Announces 1000 bytes and sends 500, so the client can tell the body is incomplete only
        // by comparing it with the announced length.
        response.set_content_provider(1000, "application/octet-stream",
                                      [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          const std::string half(500, 'x');
                                          sink.write(half.data(), half.size());
                                          return false;  // drops the connection
                                      });
    });
    s.Get("/redirect", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        response.set_redirect(request.get_param_value("to"));
    });
    s.Get(R"(/announce/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        const std::size_t announced = std::stoull(request.matches[1]);
        response.set_content_provider(announced, "application/octet-stream",
                                      [announced](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          // At most 65536 bytes are sent whatever was announced,
                                          // so a test can claim a huge size cheaply. A number up
                                          // to 65536 is delivered in full before the drop.
                                          const std::string part(std::min<std::size_t>(announced, 65536), 'a');
                                          sink.write(part.data(), part.size());
                                          return false;  // drops the connection
                                      });
    });
    s.Get(R"(/chunked/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        const std::size_t total = std::stoull(request.matches[1]);
        response.set_chunked_content_provider(
            "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                // The offset counts the body bytes already sent. /chunked/40000 goes out as 16384,
                // 16384 and 7232 bytes, and the third call ends the body; with 0, nothing is
                // written and the first call ends it.
                const std::string part(std::min<std::size_t>(total - offset, 16384), 'c');
                if (!part.empty()) sink.write(part.data(), part.size());
                if (offset + part.size() >= total) sink.done();
                return true;
            });
    });
    s.Get(R"(/hold/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        const std::size_t first = std::stoull(request.matches[1]);
        response.set_chunked_content_provider("application/octet-stream",
                                              [this, first](std::size_t offset, httplib::DataSink& sink) {
                                                  // The number must be at least 1: only when the
                                                  // offset has moved past 0 does the next call reach
                                                  // the stall.
                                                  if (offset == 0) {
                                                      const std::string part(first, 'h');
                                                      sink.write(part.data(), part.size());
                                                      return true;
                                                  }
                                                  HoldUntilStopping();
                                                  return false;
                                              });
    });
    s.Get("/trickle", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        response.set_chunked_content_provider("application/octet-stream",
                                              [this](std::size_t, httplib::DataSink& sink) {
                                                  // Checked on each turn, because this body has no end
                                                  // of its own. It sends 64 bytes about every 20 ms,
                                                  // so the connection is slow but never silent for
                                                  // long.
                                                  if (stopping_) return false;
                                                  const std::string part(64, 't');
                                                  // A failed write means the client has gone;
                                                  // returning false frees the server's thread.
                                                  if (!sink.write(part.data(), part.size())) return false;
                                                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                                  return true;
                                              });
    });
    s.Get("/hold", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        // Not even the headers go out before the server stops, unlike /hold/ with a number, which
        // stalls in the middle of the body.
        HoldUntilStopping();
        response.status = 503;
    });
    // Not a structured binding: clang 14 cannot capture one.
    for (auto& entry : extraBodies) {
        const std::string& path = entry.first;
        std::string& body = entry.second;
        s.Get("/close" + path, [this, body](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            // No length is given, so the client learns where the body ends only from the
            // connection closing.
            response.set_content_provider("application/octet-stream",
                                          [body](std::size_t offset, httplib::DataSink& sink) {
                                              if (offset == 0) sink.write(body.data(), body.size());
                                              sink.done();
                                              return true;
                                          });
        });
        s.Get(R"(/short/(\d+))" + path, [this, body](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            const std::size_t announced = std::stoull(request.matches[1]);
            // Announces the number from the path but writes the whole body: /short/10 with a
            // 12-byte body sends 2 bytes past the announced end. The number should not exceed the
            // body's size, as later calls write nothing.
            response.set_content_provider(announced, "application/octet-stream",
                                          [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset == 0) sink.write(body.data(), body.size());
                                              return true;
                                          });
        });
        // Has to stay the last of the three routes: it moves the body out of the map, and the two
        // above need their copies first.
        s.Get(path, [this, body = std::move(body)](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content(body, "application/octet-stream");
        });
    }
}

// Offers exactly one TLS version to the local port and returns the version agreed on, or 0 if the
// connection or handshake fails.
int ProbeTlsVersion(int port, int version) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (context == nullptr) return 0;
    // Level 0 lets this client offer old versions as well, so that a refusal comes from the server
    // and not from here.
    SSL_CTX_set_security_level(context, 0);
    SSL_CTX_set_cipher_list(context, "DEFAULT:@SECLEVEL=0");
    SSL_CTX_set_min_proto_version(context, version);
    SSL_CTX_set_max_proto_version(context, version);
    // Only the version matters here and no data is sent, so the certificate is not checked.
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    BIO* bio = BIO_new_ssl_connect(context);
    int settled = 0;
    if (bio != nullptr) {
        const std::string address = "127.0.0.1:" + std::to_string(port);
        BIO_set_conn_hostname(bio, address.c_str());
        SSL* ssl = nullptr;
        // The SSL object belongs to the BIO chain: it is not freed separately, and its version
        // must be read before BIO_free_all().
        BIO_get_ssl(bio, &ssl);
        if (BIO_do_handshake(bio) == 1 && ssl != nullptr) settled = SSL_version(ssl);
        BIO_free_all(bio);
    }
    SSL_CTX_free(context);
    return settled;
}

}  // namespace tarvonel::test
