// The promotion through the real program: --promo-url feeds all three views
// from a loopback server, and a second run with --offline shows the cache
// without asking the server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/promo/PromoTestServer.h"
#include "tests/support/ProgramRun.h"

namespace promo_test {
namespace {

namespace fs = std::filesystem;

// Runs the whole program headless with a script of taps and prints, and judges it by its exit
// status, its printed lines, the files it leaves and the requests the server saw. Play starts one
// run and keeps its status in status_. Runs within a test share dir_, so what the first run caches
// is there for the second, and TearDown removes the folder at the end.
class PromoProgramTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir_); }

  std::string Play(const std::string& script, const std::string& extra) {
    const ProgramRun run = RunHeadless(dir_, script, extra);
    status_ = run.status;
    return run.out;
  }

  PromoTestServer server;
  fs::path dir_ = FreshTestFolder("spinner-promo-run");
  // Starts at a value other than 0, so a test that checks it before a run fails.
  int status_ = -1;
};

TEST_F(PromoProgramTest, DownloadedOnceThenShownOfflineFromTheCache) {
  nlohmann::json apps = nlohmann::json::array();
  for (int i = 0; i < 3; ++i)
    apps.push_back({{"AppTitle", "App " + std::to_string(i)}, {"IconUrl", server.Url("/icon/" + std::to_string(i))},
                    {"Id", "com.example.app" + std::to_string(i)}});
  server.SetDescriptor(nlohmann::json{{"Version", 1}, {"AppsList-Android", apps}}.dump());
  // Both runs play this same script. The wait leaves time for the downloads, and the privacy
  // dialog is accepted before the promotion button is tapped.
  const std::string script =
      "wait 3\n"
      "tap Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept\n"
      "print Canvas/PromoViews/NativeAd/Icon\n"
      "tap Canvas/PromoViews/ButtonPromo\n"
      "wait 1\n"
      "print Canvas/PromoViews/PromoWindow/AnimationHolder/Body/Icon\n"
      "quit\n";
  const std::string online = Play(script, "--promo-url " + server.Url("/descriptor"));
  ASSERT_EQ(status_, 0) << online;
  // The sprite is named after its handler, so the prefix tells a promotion icon from a
  // placeholder.
  EXPECT_NE(online.find("NativeAd/Icon active=1 sprite=NativeAds_"), std::string::npos) << online;
  EXPECT_NE(online.find("Body/Icon active=1 sprite=SelfCrossPromo_"), std::string::npos) << online;
  EXPECT_EQ(server.Count("/descriptor"), 3);
  EXPECT_TRUE(fs::exists(dir_ / "data" / "Pexwick_MoreApps.json"));

  // The server stays up with its descriptor, so a request made in spite of --offline would be
  // answered and recorded; clearing the list leaves just the second run's requests.
  server.ClearRequests();
  const std::string offline = Play(script, "--offline --promo-url " + server.Url("/descriptor"));
  ASSERT_EQ(status_, 0) << offline;
  EXPECT_NE(offline.find("NativeAd/Icon active=1 sprite=NativeAds_"), std::string::npos) << offline;
  EXPECT_NE(offline.find("Body/Icon active=1 sprite=SelfCrossPromo_"), std::string::npos) << offline;
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace promo_test
