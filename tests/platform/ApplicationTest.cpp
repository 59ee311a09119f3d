// The application services: opening addresses safely, reachability shared
// with the web client, and the package identifier.
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/device/Application.h"
#include "platform/net/Http.h"
#include "tests/support/LogCapture.h"

namespace {

// The services keep their state in statics, so it is reset on both sides of each test: opened
// addresses or an offline flag would otherwise leak into the next one. `log_` is a member so that
// the capture lasts for the whole test.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticReset::ResetAll(); }
  void TearDown() override { StaticReset::ResetAll(); }
  const LogCapture log_;
};

TEST_F(ApplicationTest, OpensOnlyStoreAndWebAddresses) {
  const char* accepted[] = {"market://details?id=com.example.app", "https://store.example/d?id=x", "HTTP://a.example/"};
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "", "-h", "https://a.example/ b",
                           "https://a.example/\n--help", "market://x\x7f", "https://\xc3\xa9.example/"};
  for (const char* url : accepted) Application::OpenURL(url);
  for (const char* url : refused) Application::OpenURL(url);
  // The record keeps the addresses in call order and as given: the market address is not yet in
  // its web form here.
  EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
  EXPECT_TRUE(Log::CapturedContains("open URL: market://details?id=com.example.app"));
  EXPECT_TRUE(Log::CapturedContains("open URL refused (only http, https and market addresses): file:///etc/passwd"));
}

// A store app's address is opened as the store's web page of the same app
// (no desktop or browser has the store app); other addresses go as they are.
TEST_F(ApplicationTest, StoreAppAddressesOpenAsTheStoresWebPage) {
  const std::pair<const char*, const char*> cases[] = {
      {"market://details?id=com.example.app", "https://play.google.com/store/apps/details?id=com.example.app"},
      {"MARKET://details?id=com.example.app", "https://play.google.com/store/apps/details?id=com.example.app"},
      {"market://dev?id=Pexwick", "https://play.google.com/store/apps/dev?id=Pexwick"},
      {"https://play.google.com/store/apps/details?id=x", "https://play.google.com/store/apps/details?id=x"},
      {"http://a.example/market://x", "http://a.example/market://x"},
  };
  for (const auto& [given, opened] : cases) EXPECT_EQ(Application::BrowserAddress(given), opened) << given;
}

TEST_F(ApplicationTest, ReachabilityIsTheWebClientsAndResets) {
  EXPECT_TRUE(Application::internetReachable());
  // Set through one class and read through the other, in both directions, which proves there is a
  // single flag and not two copies.
  Application::SetInternetReachable(false);
  EXPECT_FALSE(Http::IsReachable());
  Http::SetOffline(false);
  EXPECT_TRUE(Application::internetReachable());
  // Three pieces of state are moved off their defaults so that the reset below has something to
  // undo.
  Application::SetInternetReachable(false);
  Application::SetIdentifier("com.other.game");
  Application::OpenURL("https://a.example/");
  StaticReset::ResetAll();
  EXPECT_TRUE(Application::internetReachable());
  EXPECT_EQ(Application::identifier(), "com.pexwick.spinner");
  EXPECT_TRUE(Application::OpenedUrls().empty());
}

}  // namespace
