// Parsing the promotion descriptor: the own-app rule per handler, shapes the
// JSON reader meets in the wild, and the sample file under tests/.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "promo/DescriptorParser.h"
#include "tests/promo/PromoTestServer.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Pexwick;

// Feeds descriptor text straight to parseResponse under the three promotion kinds and checks the
// items it gives or its refusal, with no server or scene involved. The kind decides whether the
// own app stays in the list and which prefix the error lines carry. The fixture holds a LogCapture
// for the length of a test, and the tests read failures back through the static functions of Log.
constexpr const char* kOwnId = "com.pexwick.spinner";

class DescriptorParserTest : public ::testing::Test {
 protected:
  // Searches on from one character past the last hit, so a failure reported twice counts as 2.
  static int ErrorLines() {
    int n = 0;
    const std::string& all = Log::Captured();
    for (size_t at = all.find("Json parse error"); at != std::string::npos; at = all.find("Json parse error", at + 1)) ++n;
    return n;
  }
  const LogCapture log_;
};

TEST_F(DescriptorParserTest, OwnAppIsDroppedByWindowAndTileButKeptByMoreApps) {
  const std::string sample = promo_test::SampleFile("descriptor.json");
  struct Case {
    const PromoKind* kind;
    int count;
  };
  // The sample gives 4 entries with the own app and 3 without it. Its first and last entries are
  // other apps, so the same checks on both ends serve all three kinds.
  for (Case c : {Case{&kSelfCrossPromo, 3}, Case{&kNativeAds, 3}, Case{&kMoreApps, 4}}) {
    auto d = parseResponse(*c.kind, sample, kOwnId);
    ASSERT_TRUE(d) << c.kind->logPrefix;
    EXPECT_EQ(d->Version, 3);
    EXPECT_EQ(d->AppsCount, c.count);
    EXPECT_EQ(static_cast<int>(d->Items.size()), c.count);
    EXPECT_EQ(d->Items[0].AppTitle, "Red Rocket");
    EXPECT_EQ(d->Items[0].IconUrl, "http://127.0.0.1:8765/icon0.png");
    EXPECT_EQ(d->Items[0].Id, "com.example.redrocket");
    EXPECT_EQ(d->Items.back().Id, "com.example.orangeorchard");
  }
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(DescriptorParserTest, MissingOrNonTextKeysGiveNoText) {
  // A number as AppTitle and absent IconUrl and Id cost the entry its texts but not its place: it
  // still counts as 1 app.
  auto d = parseResponse(kMoreApps, R"({"Version": 1, "AppsList-Android": [{"AppTitle": 5, "Extra": true}]})", kOwnId);
  ASSERT_TRUE(d);
  ASSERT_EQ(d->AppsCount, 1);
  EXPECT_EQ(d->Items[0].AppTitle, "");
  EXPECT_EQ(d->Items[0].IconUrl, "");
  EXPECT_EQ(d->Items[0].Id, "");
}

TEST_F(DescriptorParserTest, EmptyListGivesNoItems) {
  auto d = parseResponse(kSelfCrossPromo, R"({"Version": 2, "AppsList-Android": []})", kOwnId);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->AppsCount, 0);
  EXPECT_TRUE(d->Items.empty());
}

TEST_F(DescriptorParserTest, BadTextGivesNoneAndOneErrorLine) {
  const char* bad[] = {
      "not json at all",
      "",
      "[1, 2]",
      R"({"AppsList-Android": []})",                        // no version
      R"({"Version": "3", "AppsList-Android": []})",        // version as text
      R"({"Version": 2.5, "AppsList-Android": []})",        // not a whole number
      R"({"Version": 99999999999, "AppsList-Android": []})",
      R"({"Version": 3})",                                  // no list
      R"({"Version": 3, "AppsList-Android": {"a": 1}})",
      R"({"Version": 3, "AppsList-Android": ["text"]})",
  };
  for (const char* text : bad) {
    // Without this, the second bad text would find 2 error lines, its own and the one before.
    Log::ClearCaptured();
    EXPECT_FALSE(parseResponse(kNativeAds, text, kOwnId)) << text;
    EXPECT_EQ(ErrorLines(), 1) << text;
    EXPECT_TRUE(Log::CapturedContains("NativeAds: Json parse error")) << text;
  }
}

TEST_F(DescriptorParserTest, MoreAppsLogsTheFailureTextFirst) {
  EXPECT_FALSE(parseResponse(kMoreApps, R"({"Version": 3})", kOwnId));
  const std::string& all = Log::Captured();
  const size_t reason = all.find("MoreAppsPage: \"AppsList-Android\" is not a list");
  ASSERT_NE(reason, std::string::npos) << all;
  EXPECT_LT(reason, all.find("MoreAppsPage: Json parse error"));
}

TEST_F(DescriptorParserTest, DeepOrHugeTextIsRefusedBeforeParsing) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_FALSE(parseResponse(kSelfCrossPromo, deep, kOwnId));
  // Well formed, with a version and a list, so the padding of 2 << 20 = 2097152 characters is what
  // gets it refused.
  const std::string huge = R"({"Version": 1, "AppsList-Android": [], "pad": ")" + std::string(2 << 20, 'x') + "\"}";
  EXPECT_FALSE(parseResponse(kSelfCrossPromo, huge, kOwnId));
}

}  // namespace
