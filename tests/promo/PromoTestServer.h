// A promotion server on loopback for the tests: serves a descriptor that the
// test sets, the sample icons, and hostile answers; records every path asked
// for, in order.
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace promo_test {

// Reads in binary so that the PNG bytes arrive unchanged. A name that cannot be opened gives an
// empty string rather than an error, so a wrong file name shows up as an empty body.
inline std::string SampleFile(const std::string& name) {
  std::ifstream in(std::string(SPINNER_SOURCE_DIR) + "/tests/promo/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PromoTestServer {
 public:
  PromoTestServer() {
    server_.Get("/descriptor", [this](const httplib::Request& req, httplib::Response& res) {
      // Record takes mutex_ itself and lets it go before the lock below. Calling it under that
      // lock would deadlock, since std::mutex is not recursive.
      Record(req.path);
      std::lock_guard lock(mutex_);
      res.set_content(descriptor_, "application/json");
    });
    server_.Get(R"(/icon/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      const int n = std::stoi(req.matches[1]);
      // Any icon number is answered from four pictures: /icon/6 sends icon2.png, while the
      // recorded path stays /icon/6.
      res.set_content(SampleFile("icon" + std::to_string(n % 4) + ".png"), "image/png");
    });
    server_.Get("/error", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      res.status = 500;
      res.set_content("server broke", "text/plain");
    });
    server_.Get("/reset", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      // Announces 1000 bytes but writes 15. The next call comes with offset 15 and returns false,
      // which drops the connection 985 bytes short.
      res.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset == 0) sink.write("{\"Version\": 9, ", 15);
        return offset == 0;  // hangs up with most of the body unsent
      });
    });
    server_.Get("/endless", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      // Sends one space about every 20 ms and never reports the body as done, so the answer ends
      // when stop_ is set or the write fails.
      res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return !stop_ && sink.write(" ", 1);
      });
    });
    server_.Get("/big", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      res.set_content(std::string(5 * 1024 * 1024, ' '), "application/octet-stream");
    });
    server_.Get("/to-file", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/not-json", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      res.set_content("<html>maintenance</html>", "text/html");
    });
    server_.Get("/not-image", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      res.set_content("this is not a picture", "image/png");
    });
    // Binding before the thread starts lets the system pick a free port, and port_ is known before
    // Url can be called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The constructor then waits until the server runs: stop() has no effect on a server that is
    // not yet running, and the destructor's join would then not return.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~PromoTestServer() {
    // Set before stop() and join(), so that a running /endless answer ends and its worker can
    // finish; otherwise the join would wait on it.
    stop_ = true;
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void SetDescriptor(std::string text) {
    std::lock_guard lock(mutex_);
    descriptor_ = std::move(text);
  }

  // Returns a copy made under the lock, so a test can walk it while server threads go on
  // recording.
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Matches whole paths: /icon/1 does not count /icon/12. It locks through Requests(), so it must
  // not be called with mutex_ held.
  int Count(const std::string& path) const {
    int n = 0;
    for (const auto& p : Requests()) n += p == path;
    return n;
  }
  void ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
  }

 private:
  void Record(const std::string& path) {
    std::lock_guard lock(mutex_);
    requests_.push_back(path);
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Atomic because the destructor sets it while a server thread may be reading it in /endless.
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::string descriptor_;
  std::vector<std::string> requests_;
};

}  // namespace promo_test
