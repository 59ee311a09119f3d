// The web client against a real loopback server: answers, hostile answers,
// limits, offline mode and delivery only through Pump.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/app/Runtime.h"
#include "platform/net/Http.h"

namespace {

using namespace std::chrono_literals;

// Each route plays one kind of answer, good or hostile. The handlers run on httplib's own threads
// while the test reads the counters and flags, so these are atomic. The constructor returns only
// when the server is listening, so a test can send its first request at once.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/text", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      res.set_content("hello web", "text/plain");
    });
    server_.Get("/bytes", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      // The explicit length keeps the bytes after the leading zero; built from the literal alone,
      // the string would end there and be empty.
      res.set_content(std::string("\x00\x01\xff\x7f", 4), "application/octet-stream");
    });
    server_.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server broke", "text/plain");
    });
    server_.Get("/reset", [](const httplib::Request&, httplib::Response& res) {
      // The answer promises 1000 bytes. The first call has offset 0 and writes 100 of them; the
      // next has offset 100 and returns false, which makes httplib close the connection early.
      res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset == 0) sink.write(std::string(100, 'a').data(), 100);
        return offset == 0 ? true : false;  // drop the connection with 900 bytes unsent
      });
    });
    server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      endlessStarted_ = true;
      // Sends one byte every 20 ms with no end. The loop leaves when the server is stopping or
      // when a write fails because the client hung up. Both set clientGone_, so the flag means
      // "client hung up" only while the server is still running.
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(20ms);
        if (stop_ || !sink.write("x", 1)) {
          clientGone_ = true;
          return false;
        }
        return true;
      });
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(2 * 1024 * 1024, 'b'), "application/octet-stream");
    });
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // A chunked answer states no length in advance, unlike /big, so its size shows only as the
      // bytes arrive. The offset counts what has been sent: 64 blocks of 64 KiB reach 4 MiB, and
      // then done() ends the answer properly.
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 4 * 1024 * 1024) {
          sink.done();
          return true;
        }
        const std::string block(64 * 1024, 'c');
        return sink.write(block.data(), block.size());
      });
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // Every hop redirects to the next number until 10, so starting at /hop/0 takes exactly ten
      // redirects to arrive.
      const int n = std::stoi(req.matches[1]);
      if (n >= 10) res.set_content("arrived", "text/plain");
      else res.set_redirect("/hop/" + std::to_string(n + 1));
    });
    // The system picks a free port, and binding happens before the thread starts, so port_ is
    // known before any URL is built.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }

  ~LoopbackServer() {
    // Set before the server stops, so that a running /endless handler leaves at its next 20 ms
    // tick and the join below does not wait on it.
    stop_ = true;
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Hits() const { return hits_; }
  bool ClientGone() const { return clientGone_; }
  bool EndlessStarted() const { return endlessStarted_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> hits_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> clientGone_{false};
  std::atomic<bool> endlessStarted_{false};
};

// Pumps like the frame loop until the request is answered (or 10 s pass).
void PumpUntilDone(const HttpRequest& request) {
  // The deadline turns a request that never finishes into a failed expectation in the caller
  // instead of a hung test run.
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (request.IsPending() && std::chrono::steady_clock::now() < end) {
    Http::Pump();
    std::this_thread::sleep_for(2ms);
  }
}

// Does not pump by itself, so a test can watch what happens before delivery. A condition that
// depends on delivery has to call Http::Pump in its own body. Returns false after 10 seconds.
bool WaitFor(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// One second in total lets the /endless case run into its timeout long before PumpUntilDone gives
// up at 10 seconds.
HttpLimits ShortLimits() {
  HttpLimits limits;
  limits.connectTimeoutMs = 1000;
  limits.totalTimeoutMs = 1000;
  return limits;
}

class HttpTest : public ::testing::Test {
 protected:
  // Runs before the server member is destroyed, so transfers end while their server still exists.
  // Offline mode is static state and would otherwise carry over into the next test.
  void TearDown() override {
    Http::Shutdown();
    Http::SetOffline(false);
  }
  LoopbackServer server;
};

TEST_F(HttpTest, GetsTextAndBytes) {
  auto text = Http::GetText(server.Url("/text"));
  auto bytes = Http::GetBytes(server.Url("/bytes"));
  PumpUntilDone(*text);
  PumpUntilDone(*bytes);
  ASSERT_EQ(text->Status(), HttpStatus::Done) << text->Error();
  EXPECT_EQ(text->Text(), "hello web");
  EXPECT_EQ(text->HttpCode(), 200);
  ASSERT_EQ(bytes->Status(), HttpStatus::Done) << bytes->Error();
  EXPECT_EQ(bytes->Body(), (std::vector<uint8_t>{0x00, 0x01, 0xff, 0x7f}));
}

TEST_F(HttpTest, ResultIsVisibleOnlyAfterPump) {
  auto request = Http::GetText(server.Url("/text"));
  EXPECT_EQ(Http::PendingCount(), 1u);
  // The answer is ready without any pumping, yet the request must still look pending and empty. It
  // counts as ready and as pending at once until Pump delivers it.
  ASSERT_TRUE(WaitFor([] { return Http::ReadyCount() == 1; }));
  EXPECT_TRUE(request->IsPending());
  EXPECT_TRUE(request->Body().empty());
  EXPECT_EQ(Http::PendingCount(), 1u);
  Http::Pump();
  EXPECT_EQ(request->Status(), HttpStatus::Done);
  EXPECT_EQ(Http::ReadyCount(), 0u);
  EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST_F(HttpTest, PendingCountsEveryRequestUntilDelivered) {
  Http::SetOffline(true);
  // Refused while offline, but it still counts as pending until pumped. Going online again before
  // delivery does not change its error, which is checked at the end.
  auto refused = Http::GetText(server.Url("/text"));
  Http::SetOffline(false);
  HttpLimits limits;
  limits.totalTimeoutMs = 60000;
  auto endless = Http::GetText(server.Url("/endless"), limits);
  auto queued = Http::GetText(server.Url("/endless"), limits);
  auto third = Http::GetText(server.Url("/text"));  // waits behind the two endless ones
  EXPECT_EQ(Http::PendingCount(), 4u);
  third->Cancel();
  endless->Cancel();
  queued->Cancel();
  ASSERT_TRUE(WaitFor([] {
    // Cancelled requests leave the count only through Pump, so the condition pumps on each try.
    Http::Pump();
    return Http::PendingCount() == 0;
  }));
  EXPECT_EQ(refused->Error(), "no internet connection");
}

// One route with the size limit to ask it under. The limit 1 << 20 is 1048576 bytes, which both
// /big with 2 MiB and /big-chunked with 4 MiB exceed.
struct HostileCase {
  const char* path;
  size_t maxBytes;
  const char* errorPart;  // expected in the error text
};

class HttpHostileTest : public HttpTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HttpHostileTest, FailsWithClearErrorAndNoBody) {
  HttpLimits limits = ShortLimits();
  limits.maxBytes = GetParam().maxBytes;
  auto request = Http::GetBytes(server.Url(GetParam().path), limits);
  PumpUntilDone(*request);
  EXPECT_EQ(request->Status(), HttpStatus::Failed);
  EXPECT_NE(request->Error().find(GetParam().errorPart), std::string::npos) << request->Error();
  // Holds for /reset and /endless too, where some bytes did arrive: a failed request must not
  // expose a partial body.
  EXPECT_TRUE(request->Body().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HttpHostileTest,
    ::testing::Values(HostileCase{"/error", 1 << 20, "HTTP status 500"},
                      HostileCase{"/reset", 1 << 20, "Transferred a partial file"},
                      HostileCase{"/endless", 1 << 20, "Timeout"},
                      HostileCase{"/big", 1 << 20, "answer larger than 1048576 bytes"},
                      HostileCase{"/big-chunked", 1 << 20, "answer larger than 1048576 bytes"},
                      HostileCase{"/to-file", 1 << 20, "Unsupported protocol"},
                      HostileCase{"/hop/0", 1 << 20, "Number of redirects hit maximum amount"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) {
      // Test names may hold only letters, digits and underscores, so "/big-chunked" becomes
      // "bigchunked" and "/hop/0" becomes "hop0". The cast is needed because isalnum is undefined
      // for negative char values. Paths must stay distinct after this stripping.
      std::string name;
      for (const char* c = info.param.path; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

TEST_F(HttpTest, FollowsAShortRedirectChain) {
  HttpLimits limits;
  // Exactly the ten redirects that /hop/0 needs. The hostile case asks for the same chain without
  // setting maxRedirects and must fail.
  limits.maxRedirects = 10;
  auto request = Http::GetText(server.Url("/hop/0"), limits);
  PumpUntilDone(*request);
  ASSERT_EQ(request->Status(), HttpStatus::Done) << request->Error();
  EXPECT_EQ(request->Text(), "arrived");
}

TEST_F(HttpTest, RefusesAddressesThatAreNotHttp) {
  // A file, another protocol, an empty address and a space in the host. Each still yields a
  // request object, and the refusal arrives as its error.
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "", "http://a b/"}) {
    auto request = Http::GetText(url);
    PumpUntilDone(*request);
    EXPECT_EQ(request->Status(), HttpStatus::Failed) << url;
    EXPECT_NE(request->Error().find("address refused"), std::string::npos) << url;
  }
}

TEST_F(HttpTest, OfflineRequestsNothing) {
  Http::SetOffline(true);
  EXPECT_FALSE(Http::IsReachable());
  auto request = Http::GetText(server.Url("/text"));
  EXPECT_TRUE(request->IsPending());
  PumpUntilDone(*request);
  EXPECT_EQ(request->Status(), HttpStatus::Failed);
  EXPECT_EQ(request->Error(), "no internet connection");
  // /text counts each request it answers, so zero shows that the server was not reached.
  EXPECT_EQ(server.Hits(), 0);
  Http::SetOffline(false);
  EXPECT_TRUE(Http::IsReachable());
}

TEST_F(HttpTest, CancelledRequestIsAbortedAndReleased) {
  HttpLimits limits;
  limits.totalTimeoutMs = 60000;
  auto request = Http::GetText(server.Url("/endless"), limits);
  // Watches the request without owning it; it expires only when the web client has let go of its
  // own reference as well.
  std::weak_ptr<HttpRequest> watch = request;
  // Waits until the transfer is really running, so that Cancel hits an active transfer and not a
  // queued one. The 60 second limit keeps a timeout from being mistaken for the cancel.
  ASSERT_TRUE(WaitFor([&] { return server.EndlessStarted(); }));
  request->Cancel();
  EXPECT_EQ(request->Status(), HttpStatus::Failed);
  request.reset();  // the owner is gone
  ASSERT_TRUE(WaitFor([&] { return server.ClientGone(); }));  // the worker hung up
  ASSERT_TRUE(WaitFor([&] {
    Http::Pump();
    return watch.expired();
  }));
}

TEST_F(HttpTest, ShutdownFailsUndeliveredRequests) {
  HttpLimits limits;
  limits.totalTimeoutMs = 60000;
  auto endless = Http::GetText(server.Url("/endless"), limits);
  Http::Shutdown();
  // The failure is visible straight after Shutdown, without a Pump.
  EXPECT_EQ(endless->Status(), HttpStatus::Failed);
  EXPECT_EQ(endless->Error(), "web client shut down");
  auto again = Http::GetText(server.Url("/text"));  // the workers start again
  PumpUntilDone(*again);
  EXPECT_EQ(again->Status(), HttpStatus::Done) << again->Error();
}

// Quitting ends every transfer and joins the workers itself, so that none is
// left for the process's exit, where the TLS library has been cleaned up.
TEST_F(HttpTest, QuittingTheGameShutsTheWorkersDown) {
  HttpLimits limits;
  limits.totalTimeoutMs = 60000;
  auto endless = Http::GetText(server.Url("/endless"), limits);
  ASSERT_TRUE(WaitFor([&] { return server.EndlessStarted(); }));
  Runtime::Quit();
  EXPECT_EQ(endless->Error(), "web client shut down");
  EXPECT_EQ(Http::PendingCount(), 0u);
  // The server notices the hang-up only at a later write, hence the wait.
  EXPECT_TRUE(WaitFor([&] { return server.ClientGone(); })) << "the transfer was aborted";
}

}  // namespace
