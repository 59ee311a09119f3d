// The promotion window and the native-ad tile against a loopback server: first
// download, offline start, version rule, surplus icons, hostile answers, the
// own app, the rotation and the store link.
#include <gtest/gtest.h>

#include <set>

#include "platform/app/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/prefs/PlayerPrefs.h"
#include "promo/NativeAdsHandler.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "tests/promo/PromoFixture.h"

namespace promo_test {
namespace {

// What differs between the two handlers, as the tests see it.
struct Handler;
// GoogleTest finds this overload by the parameter's type and uses it in its messages, so a failure
// names the handler instead of dumping the struct's bytes.
void PrintTo(const Handler& h, std::ostream* os);

struct Handler {
  // Given to AddComponentByType to create the handler, and also used as the ending of the test's
  // name.
  const char* type;
  // Name of the cached descriptor in the data folder; it holds the server's answer byte for byte.
  const char* descriptorFile;
  // Icon(i) adds the app's index and the ending: "NativeAds_" and 0 give "NativeAds_0.png". Files
  // are thus tied to a place in the list, not to an app id.
  const char* iconPrefix;
  // The PlayerPrefs number that is 1 once the handler has started online. While it is 0, an
  // offline start leaves even a complete cache alone.
  const char* gatePref;
  // What the handler's link holds until an app from a descriptor is picked, and so what the play
  // control opens before then.
  const char* defaultApp;
  const char* prefix;
};

const Handler kWindow{"SelfCrossPromotionHandler", "Pexwick_SelfCrossPromo.json", "SelfCrossPromo_", "PanelAds",
                      "com.lmv.foalfriend.stablelife.playhouse", "SelfCrossPromo: "};
const Handler kTile{"NativeAdsHandler", "Pexwick_NativeAds.json", "NativeAds_", "NativeAdsHandle",
                    "com.qzt.rocket.raider", "NativeAds: "};

void PrintTo(const Handler& h, std::ostream* os) { *os << h.type; }

// Runs each test once per handler, so both must keep the same rules. The fixture's server records
// the requests it gets, and Snapshot gives the stored files, which lets a test prove that nothing
// was asked for or written.
class CrossPromoTest : public PromoFixture, public ::testing::WithParamInterface<Handler> {
 protected:
  const Handler& H() const { return GetParam(); }
  std::string Icon(int i) const { return H().iconPrefix + std::to_string(i) + ".png"; }

  // The handler on a switched-off object, set up and then switched on.
  Pexwick::CrossPromoHandler& MakeHandler(bool switchOn = true) {
    GameObject& object = MakeObject("Promo");
    // Switching the object on is what starts the handler, so its address must be set before that.
    // Tests that pass false change further settings first and then activate object_ themselves.
    object.SetActive(false);
    auto* handler = static_cast<Pexwick::CrossPromoHandler*>(object.AddComponentByType(H().type));
    handler->configFileUrl = server.Url("/descriptor");
    handler->logOn = true;
    object_ = &object;
    if (switchOn) object.SetActive(true);
    return *handler;
  }

  // A cache as an earlier run left it: the descriptor and its icons.
  void SeedCache(int version, int apps) {
    Write(H().descriptorFile, Descriptor(version, Apps(apps)));
    // Four sample icons are used in turn, so app 4 gets icon0.png again.
    for (int i = 0; i < apps; ++i) Write(Icon(i), SampleFile("icon" + std::to_string(i % 4) + ".png"));
  }

  // Keeps the order in which the server was asked and leaves out the descriptor and icon addresses
  // outside /icon/, such as /not-image.
  std::vector<std::string> IconRequests() const {
    std::vector<std::string> icons;
    for (const auto& p : server.Requests())
      if (p.rfind("/icon/", 0) == 0) icons.push_back(p);
    return icons;
  }

  GameObject* object_ = nullptr;
};

TEST_P(CrossPromoTest, FirstStartStoresTheDescriptorFetchesIconsInOrderAndShowsOneApp) {
  const std::string text = Descriptor(3, Apps(3));
  server.SetDescriptor(text);
  auto& handler = MakeHandler(false);
  auto* image = MakeObject("PromoImage").AddComponent<Image>();
  handler.PromoImage = image;
  object_->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return handler.img != nullptr; }));

  EXPECT_EQ(image->sprite, handler.img);
  EXPECT_TRUE(Logged(std::string(H().prefix) + "First time file load"));
  EXPECT_TRUE(Logged(std::string(H().prefix) + "Descriptor downloaded"));
  EXPECT_TRUE(Logged(std::string(H().prefix) + "data path: " + Path(H().descriptorFile)));
  EXPECT_EQ(Read(H().descriptorFile), text);
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/descriptor", "/icon/0", "/icon/1", "/icon/2"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(Icon(i)), SampleFile("icon" + std::to_string(i) + ".png"));
  // The pick is random, so the expected values are built from the index the handler chose. The
  // picture must belong to the same app as the link: icon 2 would be 8 + 2 = 10 pixels wide.
  EXPECT_EQ(handler.link, "com.example.app" + std::to_string(handler.randomNumberofApps));
  EXPECT_EQ(handler.img->texture->width, 8 + handler.randomNumberofApps);
  EXPECT_EQ(handler.img->pixelsPerUnit, 40.0f);
  EXPECT_EQ(PlayerPrefs::GetInt(H().gatePref), 1);
}

TEST_P(CrossPromoTest, OfflineWithoutCacheRequestsAndShowsNothing) {
  server.SetDescriptor(Descriptor(3, Apps(3)));
  Application::SetInternetReachable(false);
  PlayerPrefs::SetInt(H().gatePref, 1);  // opened online in an earlier run
  auto& handler = MakeHandler();
  RunGameSeconds(3);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(Snapshot().empty());
  EXPECT_EQ(handler.img, nullptr);
  EXPECT_EQ(handler.link, H().defaultApp);
}

// The reverse of the case without a cache: here the files are present but the preference is 0, and
// an offline start doesn't raise it. The missing "data path" line shows that the handler stopped
// before it turned to its files.
TEST_P(CrossPromoTest, NeverOpenedOnlineDoesNothingEvenWithACache) {
  SeedCache(3, 2);
  Application::SetInternetReachable(false);
  auto& handler = MakeHandler();
  RunGameSeconds(3);
  EXPECT_EQ(handler.img, nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt(H().gatePref), 0);
  EXPECT_FALSE(Logged("data path"));
}

TEST_P(CrossPromoTest, OfflineWithCacheShowsCachedApps) {
  SeedCache(3, 2);
  PlayerPrefs::SetInt(H().gatePref, 1);
  Application::SetInternetReachable(false);
  auto& handler = MakeHandler();
  ASSERT_TRUE(RunUntil([&] { return handler.img != nullptr; }));
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(handler.link, "com.example.app" + std::to_string(handler.randomNumberofApps));
}

TEST_P(CrossPromoTest, EqualServerVersionChangesNoFile) {
  SeedCache(4, 3);
  // Same version but two apps instead of three, so a handler that took this list anyway would
  // change the stored files.
  server.SetDescriptor(Descriptor(4, Apps(2)));
  const auto before = Snapshot();
  MakeHandler();
  ASSERT_TRUE(RunUntil([&] { return Logged(std::string(H().prefix) + "Downloaded version is not new."); }));
  // The log line alone doesn't prove that the handler is finished; the extra time lets a late
  // write or icon request show up.
  RunGameSeconds(0.5f);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/descriptor"}));
}

TEST_P(CrossPromoTest, NewerVersionWithFewerAppsDeletesSurplusIconsAndFetchesTheRestAgain) {
  // Icons 0 to 4 are stored and the new list has three apps, so 3 and 4 must go. Icons 0 to 2 are
  // fetched again although files with those names exist, since the same index may now mean another
  // app.
  SeedCache(4, 5);
  const std::string text = Descriptor(5, Apps(3));
  server.SetDescriptor(text);
  MakeHandler();
  ASSERT_TRUE(RunUntil([&] { return IconRequests().size() == 3; }));
  // The server counts a request when it arrives, which can be before the handler has stored the
  // answer, so the last icon gets a moment to reach the disk.
  RunGameSeconds(0.2f);
  EXPECT_EQ(Read(H().descriptorFile), text);
  EXPECT_FALSE(Exists(Icon(3)));
  EXPECT_FALSE(Exists(Icon(4)));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Exists(Icon(i))) << i;
  EXPECT_EQ(IconRequests(), (std::vector<std::string>{"/icon/0", "/icon/1", "/icon/2"}));
}

TEST_P(CrossPromoTest, DescriptorIsCheckedOncePerProcess) {
  server.SetDescriptor(Descriptor(3, Apps(2)));
  auto& handler = MakeHandler();
  ASSERT_TRUE(RunUntil([&] { return handler.img != nullptr; }));
  object_->SetActive(false);
  // Switching on again starts the handler anew; its static _updatesChecked flag outlives that, so
  // the descriptor isn't asked for a second time.
  object_->SetActive(true);
  RunGameSeconds(3);
  EXPECT_EQ(server.Count("/descriptor"), 1);
}

TEST_P(CrossPromoTest, OwnAppIsNeverPromoted) {
  // The running app comes first in the list. It has to be dropped before apps are counted and
  // icons fetched: AppsCount is 1 and /icon/0 is never requested.
  server.SetDescriptor(Descriptor(3, {{"Me", "/icon/0", Application::identifier()}, {"Other", "/icon/1", "com.example.other"}}));
  auto& handler = MakeHandler();
  ASSERT_TRUE(RunUntil([&] { return handler.img != nullptr; }));
  RunGameSeconds(6);  // a few rotations
  ASSERT_TRUE(handler.currentDescriptor());
  EXPECT_EQ(handler.currentDescriptor()->AppsCount, 1);
  EXPECT_EQ(handler.link, "com.example.other");
  EXPECT_EQ(IconRequests(), (std::vector<std::string>{"/icon/1"}));
}

TEST_P(CrossPromoTest, EmptyListShowsNothing) {
  server.SetDescriptor(Descriptor(3, {}));
  auto& handler = MakeHandler();
  // The stored file shows that the empty list did arrive and was accepted, so the missing picture
  // afterwards isn't just a slow download.
  ASSERT_TRUE(RunUntil([&] { return Exists(H().descriptorFile); }));
  RunGameSeconds(3);
  EXPECT_EQ(handler.img, nullptr);
  EXPECT_EQ(handler.link, H().defaultApp);
}

TEST_P(CrossPromoTest, RotatesAboutEveryTwoSecondsAmongTheApps) {
  SeedCache(3, 3);
  PlayerPrefs::SetInt(H().gatePref, 1);
  Application::SetInternetReachable(false);
  auto& handler = MakeHandler();
  std::set<std::string> shown;
  for (int i = 0; i < 20; ++i) {
    Frames(120);  // 2 s
    shown.insert(handler.link);
  }
  EXPECT_EQ(shown.size(), 3u);
  // Each pick decodes a fresh sprite: count the picks over 10 s.
  int picks = 0;
  // 600 frames are 10 s, and one pick every 2 s gives 5. Watching the link instead would miss a
  // turn that picks the same app twice running.
  for (int i = 0; i < 600; ++i) {
    const Sprite* before = handler.img.get();
    Frames(1);
    picks += handler.img.get() != before;
  }
  EXPECT_EQ(picks, 5);
  object_->SetActive(false);  // the chain stops with its object
  // No pick could set this text. The 300 frames that follow are 5 s, long enough for two more
  // turns, so a rotation that was still running would overwrite it.
  handler.link = "untouched";
  Frames(300);
  EXPECT_EQ(handler.link, "untouched");
}

TEST_P(CrossPromoTest, PlayControlBeforeAnyDescriptorOpensTheDefaultApp) {
  Application::SetInternetReachable(false);
  auto& handler = MakeHandler();
  object_->SendMessage("GoToLink");
  EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{std::string("market://details?id=") + H().defaultApp}));
  EXPECT_EQ(handler.link, H().defaultApp);
}

TEST_P(CrossPromoTest, CommandLineAddressReplacesTheSetting) {
  server.SetDescriptor(Descriptor(3, Apps(1)));
  LaunchOptions::Current().promoUrl = server.Url("/descriptor");
  auto& handler = MakeHandler(false);
  // This address doesn't lead to the test server, so a picture can appear only if the address from
  // the launch options is used instead.
  handler.configFileUrl = "http://127.0.0.1:1/nowhere";
  object_->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return handler.img != nullptr; }));
  EXPECT_EQ(server.Count("/descriptor"), 1);
}

TEST_P(CrossPromoTest, UnreadableCachedDescriptorIsDeletedAndDownloadedAfreshAtOnce) {
  Write(H().descriptorFile, "{ broken");
  // The stored picture differs on purpose from the icon0.png that the server sends for app 0, so
  // the later comparison can tell a fresh file from a leftover.
  Write(Icon(0), SampleFile("icon3.png"));  // belonged to the broken list
  PlayerPrefs::SetInt(H().gatePref, 1);
  const std::string text = Descriptor(3, Apps(1));
  server.SetDescriptor(text);
  auto& handler = MakeHandler();
  // One frame is enough for the handler to read the cache, reject it and delete its icons. Waiting
  // longer would let the download store a new icon 0 and hide whether the old one was removed.
  Frames(1);
  EXPECT_TRUE(Logged(std::string(H().prefix) + "Json parse error"));
  EXPECT_FALSE(Exists(Icon(0))) << "the broken list's icons go with it";
  ASSERT_TRUE(RunUntil([&] { return handler.img != nullptr; })) << "in this run, not the next";
  EXPECT_EQ(Read(H().descriptorFile), text);
  EXPECT_EQ(Read(Icon(0)), SampleFile("icon0.png"));
  EXPECT_EQ(server.Count("/descriptor"), 1);
  EXPECT_FALSE(Logged(std::string(H().prefix) + "desciptor is NULL")) << "no error while the download is on its way";
}

TEST_P(CrossPromoTest, UnreadableCachedDescriptorOfflineIsDeletedAndNothingRequested) {
  Write(H().descriptorFile, "{ broken");
  // Lets the offline start get as far as the cache; with 0 here the broken file would be left
  // unread.
  PlayerPrefs::SetInt(H().gatePref, 1);
  Application::SetInternetReachable(false);
  MakeHandler();
  RunGameSeconds(1);
  EXPECT_FALSE(Exists(H().descriptorFile));
  EXPECT_TRUE(server.Requests().empty());
}

TEST_P(CrossPromoTest, SettingsComeFromSceneDataAndThePlayControlIsBound) {
  server.SetDescriptor(Descriptor(3, Apps(1)));
  // The handler names its image by the path "Window/Icon", a child of the object that carries the
  // handler, so the reference can be resolved only once that child exists. The button likewise
  // names its target and the message to send, GoToLink.
  nlohmann::json window = {
      {"name", "Window"},
      {"components", {{{"type", H().type}, {"configFileUrl", server.Url("/descriptor")}, {"logOn", true},
                       {"PromoImage", "Window/Icon"}}}},
      {"children",
       {{{"name", "Icon"}, {"components", {{{"type", "Image"}}}}},
        {{"name", "Play"},
         {"components", {{{"type", "Image"}}, {{"type", "Button"}, {"onClick", {{{"target", "Window"}, {"op", "GoToLink"}}}}}}}}}}};
  GameObject* root = SceneLoader::InstantiateJson(window, nullptr, "window test");
  EXPECT_FALSE(Logged("window test")) << Log::Captured();
  auto* image = root->Find("Icon")->GetComponent<Image>();
  ASSERT_TRUE(RunUntil([&] { return image->sprite != nullptr; }));
  root->Find("Play")->GetComponent<Button>()->onClick.Invoke(root->Find("Play"));
  EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"market://details?id=com.example.app0"}));
}

// GoogleTest accepts only letters, digits and underscores in these endings, and they must differ;
// the type names meet both rules.
INSTANTIATE_TEST_SUITE_P(Handlers, CrossPromoTest, ::testing::Values(kWindow, kTile),
                         [](const auto& info) { return std::string(info.param.type); });

// Hostile answers for the descriptor over a cached list: logged, cache kept.
struct Hostile {
  const char* path;
  // The text expected right after the handler's own log prefix.
  const char* logged;
};

TEST_P(CrossPromoTest, HostileDescriptorAnswersLeaveTheCacheAsItWas) {
  // Rows that end in "failed: " accept any reason after it. The size limit in the "/big" row is
  // 1024 * 1024 bytes.
  const Hostile cases[] = {
      {"/error", "Descriptor download failed: HTTP status 500"},
      {"/reset", "Descriptor download failed: "},
      {"/endless", "Descriptor download failed: "},
      {"/big", "Descriptor download failed: answer larger than 1048576 bytes"},
      {"/to-file", "Descriptor download failed: "},
      {"/not-json", "Error parsing downloaded descriptor file"},
  };
  SeedCache(3, 2);
  PlayerPrefs::SetInt(H().gatePref, 1);
  const auto before = Snapshot();
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.path);
    // Several cases expect the same beginning of a line, so one left by an earlier case would end
    // the wait too soon.
    Log::ClearCaptured();
    server.ClearRequests();
    // The flags last for the whole process; without clearing them, the cases after the first would
    // never ask for the descriptor. Both are cleared because the test runs for either handler.
    SelfCrossPromotionHandler::_updatesChecked = false;
    NativeAdsHandler::_updatesChecked = false;
    auto& handler = MakeHandler(false);
    handler.configFileUrl = server.Url(c.path);
    object_->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return Logged(std::string(H().prefix) + c.logged); })) << Log::Captured();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_NE(handler.img, nullptr);  // the cached apps are still shown
    // The old handler must be gone before the next case, or its log lines and requests could be
    // taken for the new one's.
    Destroy(object_);
    Frames(1);
  }
}

TEST_P(CrossPromoTest, IconThatIsNotAnImageIsNotStored) {
  server.SetDescriptor(Descriptor(3, {{"Broken", "/not-image", "com.example.broken"}, {"Good", "/icon/1", "com.example.good"}}));
  auto& handler = MakeHandler();
  ASSERT_TRUE(RunUntil([&] { return handler.img != nullptr; }));
  EXPECT_TRUE(Logged(std::string(H().prefix) + "Failded to load image"));
  EXPECT_FALSE(Exists(Icon(0)));
  EXPECT_TRUE(Exists(Icon(1)));
  // Only an app whose icon is stored can be picked, so the link never rests on the app without a
  // picture.
  EXPECT_EQ(handler.link, "com.example.good");
}

// An icon that fails is asked once per run, whatever the rotation, a new start
// of the view or a second view do, and each of its lines is logged once.
TEST_P(CrossPromoTest, AnIconThatIsNotAPictureIsAskedOncePerRunAndLoggedOnce) {
  server.SetDescriptor(Descriptor(3, {{"Broken", "/not-image", "com.example.broken"}, {"Good", "/icon/1", "com.example.good"}}));
  auto& handler = MakeHandler();
  ASSERT_TRUE(RunUntil([&] { return handler.img != nullptr; }));
  RunGameSeconds(10);  // five turns of the view
  object_->SetActive(false);
  object_->SetActive(true);
  RunGameSeconds(3);
  EXPECT_EQ(server.Count("/not-image"), 1);
  EXPECT_EQ(server.Count("/icon/1"), 1);
  auto count = [](const std::string& line) {
    size_t n = 0;
    // The search goes on one character after each hit and ends when find returns npos, so the
    // result is the number of times the text occurs in the whole log.
    for (size_t at = Log::Captured().find(line); at != std::string::npos; at = Log::Captured().find(line, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(std::string(H().prefix) + "icon 0 not stored"), 1u);
  EXPECT_EQ(count(std::string(H().prefix) + "Failded to load image"), 1u);
  EXPECT_EQ(handler.link, "com.example.good");
}

// Ids and icon addresses from the descriptor stay data: the store link carries
// the id percent-encoded, an icon of another scheme is refused, and nothing is
// run or written outside the data folder.
TEST_P(CrossPromoTest, HostileIdsAndIconAddressesStayData) {
  const fs::path outside = fs::path(dir_).parent_path();
  const std::string marker = (outside / ("spinner-marker-" + std::to_string(::getpid()))).string();
  // Should the id ever reach a shell, each of the three touch commands would create the marker
  // file, whichever form of quoting was in use.
  const std::string hostile = "$(touch " + marker + ");touch " + marker + ";`touch " + marker + "`;../../escape";
  const nlohmann::json apps = {{{"AppTitle", "Shell"}, {"IconUrl", server.Url("/icon/1")}, {"Id", hostile}},
                               {{"AppTitle", "File"}, {"IconUrl", "file:///etc/hostname"}, {"Id", "../../escape"}},
                               {{"AppTitle", "Ftp"}, {"IconUrl", "ftp://127.0.0.1/x.png"}, {"Id", "/etc/passwd"}}};
  server.SetDescriptor(nlohmann::json{{"Version", 9}, {"AppsList-Android", apps}}.dump());
  auto& handler = MakeHandler();
  // The other two icons are refused, which leaves this app as the sole one that can be shown. The
  // link holds the raw id; encoding happens when the address is opened.
  ASSERT_TRUE(RunUntil([&] { return handler.img != nullptr && handler.link == hostile; })) << Log::Captured();
  object_->SendMessage("GoToLink");

  ASSERT_FALSE(Application::OpenedUrls().empty());
  const std::string opened = Application::OpenedUrls().back();
  const std::string start = "market://details?id=";
  ASSERT_EQ(opened.rfind(start, 0), 0u) << opened;
  // The search starts after the fixed part, which has slashes of its own. In percent-encoding '$'
  // becomes %24, '/' becomes %2F and a space %20, so none of these characters may be left in the
  // id.
  EXPECT_EQ(opened.find_first_of("$();`/ ", start.size()), std::string::npos) << opened;
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(outside / "escape"));
  const auto files = Snapshot();
  std::set<std::string> names;
  for (const auto& [name, bytes] : files) names.insert(name);
  // An icon stored for the file or ftp address would appear here as Icon(1) or Icon(2).
  EXPECT_EQ(names, (std::set<std::string>{H().descriptorFile, Icon(0)})) << "only the descriptor and the one good icon";
}

TEST_P(CrossPromoTest, IconFromAFileAddressIsRefused) {
  server.SetDescriptor(Descriptor(3, {{"Sneaky", "/to-file", "com.example.sneaky"}}));
  MakeHandler();
  ASSERT_TRUE(RunUntil([&] { return Logged(std::string(H().prefix) + "Failded to load image"); }));
  // Checked without a wait of its own, so the reason for the failure must already be in the log
  // when the line above is found.
  EXPECT_TRUE(Logged(std::string(H().prefix) + "Icon download failed: "));
  EXPECT_FALSE(Exists(Icon(0)));
}

}  // namespace
}  // namespace promo_test
