// The more-apps page against a loopback server: the built-in list at once,
// replaced by the downloaded one; the own app kept but never listed; the
// version rule; icons that fail; the store's web page on a click.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promo/ItemLoader.h"
#include "promo/ItemView.h"
#include "promo/MoreAppsHandler.h"
#include "tests/promo/PromoFixture.h"

namespace promo_test {
namespace {

using Pexwick::MoreAppsPage::ItemView;

// Builds a more-apps page from JSON, lets the handler load from the cache folder and the loopback
// server, and reads the result back from the scene, the log and the files. A test prepares its
// surroundings first (descriptor, cached files, reachability), because MakePage starts the handler
// and its first list can be checked before a frame has run. Downloads need RunUntil, which runs
// frames until a condition holds. Button, Content, Listed and Entry go through root_, so they work
// only after MakePage.
class MoreAppsTest : public PromoFixture {
 protected:
  // The number is the app's position in the descriptor, not in the visible list: with the own app
  // at 1, the second listed app has icon 2.
  std::string Icon(int i) const { return "MoreAppIcon_" + std::to_string(i) + ".png"; }

  // The page as a scene would hold it: the handler with its built-in list on
  // an active object, the button, and the list inside a scroll view.
  MoreAppsHandler& MakePage(const std::string& url, nlohmann::json builtIn = nullptr) {
    // Page starts inactive while the handler sits on the active root, so the list is filled before
    // the page has been opened.
    nlohmann::json page = nlohmann::json::parse(R"({
      "name": "MoreApps",
      "components": [
        {"type": "MoreAppsHandler", "logOn": true, "storeUrl": "https://store.example/details",
         "_moreAppsBtn": "MoreApps/MoreAppsButton"}
      ],
      "children": [
        {"name": "MoreAppsButton", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Page", "active": false, "children": [
          {"name": "Scroll", "components": [
             {"type": "ScrollRect", "content": "./Viewport/Content", "viewport": "./Viewport", "horizontal": false},
             {"type": "MoreAppsScrollController", "_itemTemplate": "MoreAppsItem", "_fitter": "./Viewport/Content"}],
           "children": [
             {"name": "Viewport", "components": [{"type": "RectMask2D"}], "children": [
               {"name": "Content",
                "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0]},
                "components": [
                  {"type": "GridLayoutGroup", "cellSize": [200, 100], "spacing": [10, 10], "padding": [0, 0, 5, 5],
                   "constraint": "FixedColumnCount", "constraintCount": 2}]}]}]}]}]})");
    page["components"][0]["configFileUrl"] = url;
    // Without a built-in list the ItemLoader component is left out altogether, rather than added
    // with an empty list.
    if (!builtIn.is_null()) page["components"].push_back({{"type", "ItemLoader"}, {"AndroidApps", builtIn}});
    root_ = SceneLoader::InstantiateJson(page, nullptr, "more-apps test page");
    // The name passed to InstantiateJson marks the loader's complaints about this JSON, so a
    // mistyped component or path shows up here and not as a puzzling failure later.
    EXPECT_FALSE(Logged("more-apps test page")) << Log::Captured();
    return *root_->GetComponent<MoreAppsHandler>();
  }

  GameObject& Button() const { return *root_->Find("MoreAppsButton"); }
  GameObject& Content() const { return *root_->Find("Page/Scroll/Viewport/Content"); }

  // The names of the listed entries, in order (entries on their way out skipped).
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (const auto& child : Content().children()) {
      if (child->IsDestroyed()) continue;
      auto* view = child->GetComponent<ItemView>();
      // An entry without a view or a name label still takes a place as "?", so it spoils the
      // comparison instead of vanishing from it.
      names.push_back(view && view->appName ? view->appName->text : "?");
    }
    return names;
  }

  // Gives null past the end. Unlike Listed it does not skip destroyed entries, so let frames run
  // after the list was replaced before relying on an index.
  ItemView* Entry(size_t index) const {
    return index < Content().childCount() ? Content().GetChild(index)->GetComponent<ItemView>() : nullptr;
  }

  void TearDown() override {
    EXPECT_FALSE(Logged("prefab MoreAppsItem")) << Log::Captured();  // the entry template loads cleanly
    PromoFixture::TearDown();
  }

  // Leaves the files an earlier run would have left, so call it before MakePage. There are four
  // sample pictures, reused in turn: with 5 apps, icon 4 gets the bytes of icon0.png.
  void SeedCache(int version, int apps) {
    Write("Pexwick_MoreApps.json", Descriptor(version, Apps(apps)));
    for (int i = 0; i < apps; ++i) Write(Icon(i), SampleFile("icon" + std::to_string(i % 4) + ".png"));
  }

  // Set by MakePage and not deleted here; null until then, and the helpers above do not check it.
  GameObject* root_ = nullptr;
};

TEST_F(MoreAppsTest, BuiltInListShowsAtOnceAndTheDownloadedListReplacesIt) {
  server.SetDescriptor(Descriptor(3, {{"Red", "/icon/0", "com.example.red"},
                                      {"Me", "/icon/1", Application::identifier()},
                                      {"Blue", "/icon/2", "com.example.blue"}}));
  nlohmann::json builtIn = {{{"AppIcon", "coin"}, {"AppName", "Built-in A"}, {"AppId", "com.example.a"}},
                            {{"AppName", "Myself"}, {"AppId", Application::identifier()}},
                            {{"AppName", "Built-in B"}, {"AppId", "com.example.b"}}};
  auto& handler = MakePage(server.Url("/descriptor"), builtIn);
  // No frame has run yet: the built-in list is there as soon as the page exists, without the own
  // app.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Built-in A", "Built-in B"}));
  EXPECT_TRUE(Button().activeSelf());
  ASSERT_NE(Entry(0)->icon, nullptr);
  EXPECT_EQ(Entry(0)->icon->sprite, Sprite::Art("coin"));
  EXPECT_EQ(Entry(1)->icon->sprite, Sprite::Art("promo_placeholder")) << "no icon given: the stand-in, not a blank";

  // Icon 2 is the last of the three; the frames after it let the new list settle and the replaced
  // entries go before Entry is used by index.
  ASSERT_TRUE(RunUntil([&] { return Exists(Icon(2)); }));
  Frames(2);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Red", "Blue"}));
  EXPECT_EQ(handler.currentDescriptor()->AppsCount, 3);  // the own app stays in the descriptor
  // The own app's icon is fetched too, although that app is not listed, which keeps icon numbers
  // equal to descriptor positions.
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/descriptor", "/icon/0", "/icon/1", "/icon/2"}));
  EXPECT_EQ(root_->GetComponent<Pexwick::MoreAppsPage::ItemLoader>(), nullptr);  // gone after 0.1 s
  ASSERT_NE(Entry(1)->icon->sprite, nullptr);
  EXPECT_EQ(Entry(1)->icon->sprite->texture->width, 10);  // icon 2

  // The store address is the page's storeUrl with "?id=" and the entry's id added.
  Entry(1)->btn->onClick.Invoke(Entry(1)->gameObject());
  EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://store.example/details?id=com.example.blue"}));
  EXPECT_TRUE(Logged("MoreAppsPage: First time file load"));
}

TEST_F(MoreAppsTest, WithoutBuiltInListTheButtonWaitsForEntries) {
  server.SetDescriptor(Descriptor(3, Apps(3)));
  MakePage(server.Url("/descriptor"));
  EXPECT_FALSE(Button().activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Listed().size() == 3; }));
  EXPECT_TRUE(Button().activeSelf());
  root_->Find("Page")->SetActive(true);  // the button opens the page
  Frames(1);
  // Three entries in 2 columns make 2 rows: 5 padding + 100 + 10 spacing + 100 + 5 padding = 220.
  EXPECT_EQ(Content().rect->sizeDelta.y, 5 + 100 + 10 + 100 + 5);  // two rows of the grid
}

TEST_F(MoreAppsTest, OfflineThePageStillAsksAndLogsTheFailure) {
  Application::SetInternetReachable(false);
  MakePage(server.Url("/descriptor"), {{{"AppName", "Built-in"}, {"AppId", "com.example.a"}}});
  ASSERT_TRUE(RunUntil([&] { return Logged("MoreAppsPage: Descriptor download failed: no internet connection"); }));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Built-in"}));
  // A failed download must leave nothing behind, neither a descriptor nor an icon; Snapshot leaves
  // the log file out.
  EXPECT_TRUE(Snapshot().empty());
}

TEST_F(MoreAppsTest, CachedListShowsOfflineAndIconsMissingFromTheCacheAreTriedAnyway) {
  SeedCache(3, 3);
  // The descriptor still names three apps, so App 1 is known but has no picture. It drops out of
  // the list while its neighbours stay.
  Remove(Icon(1));
  Application::SetInternetReachable(false);
  MakePage(server.Url("/descriptor"));
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return Logged("MoreAppsPage: Failded to load image"); }));
  Frames(1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"App 0", "App 2"}));
  EXPECT_TRUE(Logged("MoreAppsPage: Icon download failed: no internet connection"));
}

TEST_F(MoreAppsTest, NewerVersionReplacesTheListAndDeletesSurplusIcons) {
  SeedCache(4, 5);
  // The icon paths run backwards, so new item 0 gets icon3.png where the cache holds icon0.png; an
  // old icon kept by mistake would show in the bytes.
  server.SetDescriptor(Descriptor(5, {{"New 0", "/icon/3", "n0"}, {"New 1", "/icon/2", "n1"}, {"New 2", "/icon/1", "n2"}}));
  MakePage(server.Url("/descriptor"));
  EXPECT_EQ(Listed().size(), 5u);  // the cached list first
  ASSERT_TRUE(RunUntil([&] { return server.Count("/icon/1") == 1 && Listed().size() == 3; }));
  Frames(1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"New 0", "New 1", "New 2"}));
  // Five cached apps shrink to three, so numbers 3 and 4 have no owner any more.
  EXPECT_FALSE(Exists(Icon(3)));
  EXPECT_FALSE(Exists(Icon(4)));
  EXPECT_EQ(Read(Icon(0)), SampleFile("icon3.png"));  // icon 0 belongs to the new item 0
}

TEST_F(MoreAppsTest, EqualVersionChangesNoFile) {
  SeedCache(4, 2);
  // Same version 4 but one app instead of two: if the answer were taken over, both the files and
  // the list length would change.
  server.SetDescriptor(Descriptor(4, Apps(1)));
  const auto before = Snapshot();
  MakePage(server.Url("/descriptor"));
  ASSERT_TRUE(RunUntil([&] { return Logged("MoreAppsPage: Downloaded version is not new."); }));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Listed().size(), 2u);
}

TEST_F(MoreAppsTest, BrokenCacheIsDeletedAndDownloadedAfreshAtOnce) {
  Write("Pexwick_MoreApps.json", "\x01\x02 not json");
  const std::string text = Descriptor(3, Apps(1));
  server.SetDescriptor(text);
  MakePage(server.Url("/descriptor"));
  Frames(1);
  EXPECT_TRUE(Logged("MoreAppsPage: Json parse error"));
  ASSERT_TRUE(RunUntil([&] { return Listed().size() == 1; })) << "in this run, not the next";
  // The descriptor is stored exactly as the server sent it, not written out again from the parsed
  // form.
  EXPECT_EQ(Read("Pexwick_MoreApps.json"), text);
  EXPECT_EQ(server.Count("/descriptor"), 1);
  EXPECT_FALSE(Logged("MoreAppsPage: desciptor is NULL"));
}

TEST_F(MoreAppsTest, HostileIconAnswerLeavesThatAppOut) {
  // The two bad icons come before the good one, so their failure must not stop a later app from
  // being listed.
  server.SetDescriptor(Descriptor(3, {{"Bad", "/not-image", "b"}, {"Big", "/big", "c"}, {"Good", "/icon/0", "g"}}));
  MakePage(server.Url("/descriptor"));
  // The three icons download side by side: the good one may be listed before
  // the oversized one has been refused, so wait for both.
  const std::string refused = "MoreAppsPage: Icon download failed: answer larger than 4194304 bytes";
  ASSERT_TRUE(RunUntil([&] { return Listed().size() == 1 && Logged(refused); }));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Good"}));
  EXPECT_FALSE(Exists(Icon(0)));
  EXPECT_FALSE(Exists(Icon(1)));
}

}  // namespace
}  // namespace promo_test
