// A routine waiting for a web answer: resumed once it is delivered, and the
// request cancelled when the routine's object is switched off meanwhile.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/Http.h"
#include "platform/net/HttpAwait.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace std::chrono_literals;

// Keeps the request and the outcome in members, so a test can still look at them after the routine
// has ended or been stopped.
class Fetcher : public Component {
  SPINNER_COMPONENT(Fetcher)
 public:
  std::string url;
  std::shared_ptr<HttpRequest> request;
  std::string answer;
  bool resumed = false;

  // Stops at the co_await until the answer is delivered; `resumed` therefore stays false if the
  // routine is dropped while waiting.
  Routine Fetch() {
    request = Http::GetText(url);
    co_await HttpAwait(request);
    resumed = true;
    answer = request->Succeeded() ? request->Text() : "failed: " + request->Error();
  }
};
void Fetcher::Reflect(TypeBuilder<Fetcher>& t) { t.Routine("Fetch", &Fetcher::Fetch); }
SPINNER_REGISTER_COMPONENT(Fetcher)

class HttpAwaitTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    // Holds the answer back until the test sets release_, so the test and not the network decides
    // when it arrives.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      while (!release_) std::this_thread::sleep_for(1ms);
      res.set_content("late answer", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  void TearDown() override {
    // Must come first: a handler still waiting for it would keep the server thread busy and the
    // join below would hang.
    release_ = true;
    Http::Shutdown();
    server_.stop();
    thread_.join();
    TestEngine::TearDown();
  }
  Fetcher& MakeFetcher() {
    auto* f = MakeObject("Fetcher").AddComponent<Fetcher>();
    f->url = "http://127.0.0.1:" + std::to_string(port_) + "/slow";
    return *f;
  }
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Atomic because the test's thread sets it while a server thread polls it.
  std::atomic<bool> release_{false};
};

TEST_F(HttpAwaitTest, RoutineResumesInTheFrameTheAnswerIsDelivered) {
  Fetcher& f = MakeFetcher();
  f.StartCoroutine("Fetch");
  Frames(5);
  EXPECT_FALSE(f.resumed);
  release_ = true;
  while (Http::ReadyCount() == 0) std::this_thread::sleep_for(1ms);
  // The answer has already arrived, but no frame has run since, so the routine must still be
  // waiting.
  EXPECT_FALSE(f.resumed);  // answers reach the game only through a frame
  Frames(1);
  EXPECT_TRUE(f.resumed);
  EXPECT_EQ(f.answer, "late answer");
}

TEST_F(HttpAwaitTest, SwitchingOffTheObjectCancelsTheRequest) {
  Fetcher& f = MakeFetcher();
  f.StartCoroutine("Fetch");
  Frames(2);
  f.gameObject()->SetActive(false);
  EXPECT_TRUE(f.request->IsCancelled());
  // Lets the server answer after the cancel; the frames that follow would deliver the answer if
  // the request were still wanted.
  release_ = true;
  Frames(3);
  EXPECT_FALSE(f.resumed);
}

}  // namespace
