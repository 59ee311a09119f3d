// Redirects from a secure address, against real loopback servers: one over
// TLS with a certificate made for the test, one plain. An https address may
// lead on to https, never down to plain http.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/Http.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs `server` on a loopback port of its own until destroyed.
template <class Server>
class Running {
 public:
  // Serves both the plain and the TLS server type. The port is bound before the thread starts and
  // the constructor waits until the server runs, so port() is valid and answers can come as soon
  // as the object exists.
  explicit Running(std::unique_ptr<Server> server) : server_(std::move(server)) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(1ms);
  }
  // The listening call returns only after stop(), so stopping has to come before the join.
  ~Running() {
    server_->stop();
    thread_.join();
  }
  // Lets the fixture write (**plain_): the first star opens the unique_ptr, the second reaches the
  // server inside.
  Server& operator*() { return *server_; }
  int port() const { return port_; }

 private:
  std::unique_ptr<Server> server_;
  std::thread thread_;
  int port_ = 0;
};

class HttpsRedirectTest : public ::testing::Test {
 protected:
  // The certificate has to exist before the TLS server, which loads both files when constructed.
  // The redirect targets are built when a request comes in, not when the route is registered, so
  // /up may name the secure server before it is made.
  void SetUp() override {
    // A certificate for 127.0.0.1, trusted by the requests below alone.
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                                " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                                (dir_ / "key.pem").string() + " -out " + (dir_ / "cert.pem").string() +
                                " >/dev/null 2>&1";
    // A failure here skips the test body, but TearDown still runs; resetting servers that were not
    // created does nothing.
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a certificate";
    plain_ = std::make_unique<Running<httplib::Server>>(std::make_unique<httplib::Server>());
    (**plain_).Get("/plain", [this](const httplib::Request&, httplib::Response& res) {
      // Counts the request itself, so a visit shows even if the client throws the answer away.
      ++plainHits_;
      res.set_content("sent in the clear", "text/plain");
    });
    (**plain_).Get("/up", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(Secure("/fine")); });
    secure_ = std::make_unique<Running<httplib::SSLServer>>(
        std::make_unique<httplib::SSLServer>((dir_ / "cert.pem").c_str(), (dir_ / "key.pem").c_str()));
    (**secure_).Get("/fine", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    (**secure_).Get("/down", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(Plain("/plain")); });
    (**secure_).Get("/along", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(Secure("/fine")); });
  }
  // The client goes first, so that no transfer is left when the servers stop; the folder with the
  // certificate goes last.
  void TearDown() override {
    Http::Shutdown();
    secure_.reset();
    plain_.reset();
    fs::remove_all(dir_);
  }

  std::string Secure(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(secure_->port()) + path; }
  std::string Plain(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(plain_->port()) + path; }

  // Sends one request and pumps until it is answered. The request may take 5 seconds and the loop
  // 10, so a timeout comes back as the request's own error. The certificate is trusted through
  // this request's limits.
  std::shared_ptr<HttpRequest> Get(const std::string& url) {
    HttpLimits limits;
    limits.connectTimeoutMs = 5000;
    limits.totalTimeoutMs = 5000;
    limits.trustedCertificates = (dir_ / "cert.pem").string();
    auto request = Http::GetText(url, limits);
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (request->IsPending() && std::chrono::steady_clock::now() < end) {
      Http::Pump();
      std::this_thread::sleep_for(2ms);
    }
    return request;
  }

  fs::path dir_ = FreshTestFolder("spinner-https");
  std::unique_ptr<Running<httplib::Server>> plain_;
  std::unique_ptr<Running<httplib::SSLServer>> secure_;
  std::atomic<int> plainHits_{0};
};

// The secure server answers with a redirect to /plain. The error text, the empty body and the
// untouched hit counter together show that the redirect was stopped before the plain server was
// contacted.
TEST_F(HttpsRedirectTest, ASecureAddressIsNotFollowedDownToPlainHttp) {
  auto request = Get(Secure("/down"));
  EXPECT_FALSE(request->Succeeded());
  EXPECT_NE(request->Error().find("redirect refused, an https address may lead only to https: Unsupported protocol"),
            std::string::npos)
      << request->Error();
  EXPECT_TRUE(request->Text().empty());
  EXPECT_EQ(plainHits_, 0) << "the plain server was asked";
}

TEST_F(HttpsRedirectTest, RedirectsThatStaySecureOrStepUpAreFollowed) {
  // The first goes from https to https, the second from http up to https; both end at /fine on the
  // secure server.
  for (const std::string& url : {Secure("/along"), Plain("/up")}) {
    auto request = Get(url);
    EXPECT_TRUE(request->Succeeded()) << url << ": " << request->Error();
    EXPECT_EQ(request->Text(), "fine") << url;
  }
}

}  // namespace
