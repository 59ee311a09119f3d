// The engine, a fresh data folder and a loopback promotion server for each
// test, with helpers to run frames until the web answers have come.
#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/device/Application.h"
#include "platform/net/Http.h"
#include "promo/PromoHandler.h"
#include "tests/promo/PromoTestServer.h"
#include "tests/support/TestEngine.h"

namespace promo_test {

namespace fs = std::filesystem;

struct App {
  std::string title;
  std::string iconPath;  // on the test server
  std::string id;
};

class PromoFixture : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    std::string pattern = (fs::temp_directory_path() / "promo_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    previousDataDir_ = Paths::DataDir();
    Paths::SetDataDir(dir_);
    Pexwick::PromoHandler::connectTimeLimitMs = 1000;
    Pexwick::PromoHandler::totalTimeLimitMs = 1000;
  }

  void TearDown() override {
    Http::Shutdown();
    TestEngine::TearDown();
    Paths::SetDataDir(previousDataDir_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Apps 0..count-1 with icons /icon/i and ids com.example.appI.
  static std::vector<App> Apps(int count) {
    std::vector<App> apps;
    for (int i = 0; i < count; ++i)
      apps.push_back({"App " + std::to_string(i), "/icon/" + std::to_string(i), "com.example.app" + std::to_string(i)});
    return apps;
  }

  std::string Descriptor(int version, const std::vector<App>& apps) const {
    nlohmann::json list = nlohmann::json::array();
    for (const App& a : apps) list.push_back({{"AppTitle", a.title}, {"IconUrl", server.Url(a.iconPath)}, {"Id", a.id}});
    return nlohmann::json{{"Version", version}, {"AppsList-Android", list}, {"AppsList-iOS", nlohmann::json::array()}}
        .dump(2);
  }

  // Runs frames (and lets real time pass for the web workers) until `done`
  // holds or 10 s of real time are up.
  bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Runs frames for `seconds` of game time, letting the web workers answer.
  void RunGameSeconds(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }

  std::string Path(const std::string& name) const { return (fs::path(dir_) / name).string(); }
  bool Exists(const std::string& name) const { return fs::exists(Path(name)); }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Remove(const std::string& name) const { fs::remove(Path(name)); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // Every file of the data folder with its bytes, to show that nothing changed.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename() != "spinner.log") files[e.path().filename().string()] = Read(e.path().filename().string());
    return files;
  }

  PromoTestServer server;
  std::string dir_;

 private:
  std::string previousDataDir_;
};

}  // namespace promo_test
