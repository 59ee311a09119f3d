// Forecasting a scene's art from its file: sizes under the canvas scaler, in
// the world through the camera, hidden panels marked, prefabs expanded; and
// which scene is prepared next, in what order.
#include "platform/render/SceneArtPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/core/Paths.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/ArtPreparer.h"
#include "platform/render/TextureCache.h"

namespace {

namespace fs = std::filesystem;

// Asked for at 1280x720, the camera's orthographicSize of 5 fits 10 world units into 720 pixels,
// 72 pixels a unit; the scaler matches by height, so a canvas unit is 720 / 1920 = 0.375 pixels.
// Two names must stay out of the plan: no_such_art has no file, and icon is just an entry in a
// component's list.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Hero", "scale": [2, 2, 1], "components": [{"type": "SpriteRenderer", "sprite": "hero"}]},
  {"name": "Ghost", "components": [{"type": "SpriteRenderer", "sprite": "no_such_art"}]},
  {"name": "Stars", "scale": [20, 20, 1], "components": [{"type": "SpriteRenderer", "sprite": "star",
      "material": {"name": "stars", "scale": [10, 10]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}],
   "children": [
    {"name": "Bg", "rect": {"anchor": [0.5, 0.5], "size": [3420, 3420]}, "components": [{"type": "Image", "sprite": "bg"}]},
    {"name": "Bar", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "size": [-80, 100]},
     "components": [{"type": "Image", "sprite": "bar"}]},
    {"name": "Panel", "active": false, "rect": {"anchor": [0.5, 0.5], "size": [800, 600]},
     "components": [{"type": "Image", "sprite": "panel"}],
     "children": [{"name": "Toggle", "rect": {"anchor": [0.5, 0.5], "size": [200, 100]},
                   "components": [{"type": "Image", "sprite": "on"}, {"type": "Toggler", "offSprite": "off"}]}]},
    {"name": "List", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "components": [{"type": "Lister", "icons": ["icon"]}]},
    {"prefab": "Badge", "rect": {"anchor": [0, 1], "size": [160, 160]}}
  ]}
]})";

// Each test gets its own small content tree on disk and can add further scenes and art to dir_
// before asking for them.
class SceneArtPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("spinner-artplan-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "scenes" / "prefabs");
    fs::create_directories(dir_ / "assets" / "art");
    // Width and height are the natural size that the expected numbers build on: hero, 100 wide, is
    // one world unit at 100 pixels a unit, before its object's scale.
    for (auto [name, w, h] : {std::tuple{"hero", 100, 50}, {"bg", 1440, 1440}, {"bar", 800, 100}, {"panel", 800, 600},
                              {"on", 200, 100}, {"off", 300, 100}, {"icon", 64, 64}, {"badge", 128, 128},
                              {"star", 64, 64}})
      std::ofstream(dir_ / "assets" / "art" / (std::string(name) + ".svg"))
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\"></svg>";
    std::ofstream(dir_ / "scenes" / "Menu.json") << kScene;
    std::ofstream(dir_ / "scenes" / "prefabs" / "Badge.json")
        << R"({"name": "Badge", "components": [{"type": "Image", "sprite": "badge"}]})";
    // Here icon is a sprite, so it does get a size: 20 * 64 / 100 = 12.8 units, times 72 is 921.6
    // pixels.
    std::ofstream(dir_ / "scenes" / "Play.json")
        << R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
                           {"name": "Big", "scale": [20, 20, 1], "components": [{"type": "SpriteRenderer", "sprite": "icon"}]}]})";
    // Boot and Old have no scene file; they stand first and last in the list to give the choice of
    // the next scene its two ends.
    std::ofstream(dir_ / "scenes" / "scenes.json") << R"({"scenes": ["Boot", "Menu", "Play", "Old"]})";
    // The directory has to be set first, for the list to be reloaded from the scenes.json just
    // written.
    Paths::SetContentDir(dir_.string());
    SceneList::Reload();
  }
  // Paths and the scene list are turned away from dir_ before it is deleted, so that the next test
  // does not start from files that are gone.
  void TearDown() override {
    Paths::SetContentDir("");
    SceneList::Reload();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(SceneArtPlanTest, ImagesAreSizedByTheirRectanglesAndSpritesByTheCamera) {
  std::map<std::string, PlannedArt> plan;
  // Keyed by name, so two entries for one picture would become one, the later winning; kScene uses
  // each picture once.
  for (const PlannedArt& art : SceneArtPlan::ArtOf("Menu", {1280, 720})) plan[art.name] = art;
  const float ui = 720.f / 1920;  // screen pixels per canvas unit
  const std::tuple<const char*, float, bool> expected[] = {
      {"hero", 2 * 100 / 100.f * 72, true},     // 2 units wide at 72 pixels a unit
      {"star", 20 * 64 / 100.f * 72 / 10, true},  // one of ten repeats
      {"bg", 3420 * ui, true},
      {"bar", (1280 / ui - 80) * ui, true},     // stretched across the canvas
      {"panel", 800 * ui, false},               // under a switched-off object
      {"on", 200 * ui, false},
      {"off", 200 * ui, false},                 // the toggle's other picture, in its image
      {"badge", 160 * ui, true},                // the prefab's image in the instance's rectangle
  };
  for (auto [name, pixels, shown] : expected) {
    // Checked before plan[name] is used: operator[] would add an empty entry for a missing name
    // and spoil the size check below.
    ASSERT_TRUE(plan.count(name)) << name;
    EXPECT_NEAR(plan[name].onScreenPixels, pixels, 1) << name;
    EXPECT_EQ(plan[name].shown, shown) << name;
  }
  EXPECT_FALSE(plan.count("icon")) << "a list of icons is data, its size unknown";
  EXPECT_FALSE(plan.count("no_such_art"));
  // With every expected name found, an equal count proves that nothing else was planned.
  EXPECT_EQ(plan.size(), std::size(expected));
  EXPECT_TRUE(SceneArtPlan::ArtOf("Missing", {1280, 720}).empty());
}

TEST_F(SceneArtPlanTest, HostileFilesGiveWhatCanBeReadAndEnd) {
  // Loop includes itself twice, so unbounded expansion would double at each level: 2, 4, 8 copies
  // and on without end. The third child's name climbs out of the prefabs directory to the Menu
  // scene.
  std::ofstream(dir_ / "scenes" / "prefabs" / "Loop.json")
      << R"({"name": "Loop", "components": [{"type": "Image", "sprite": "badge"}],
             "children": [{"prefab": "Loop"}, {"prefab": "Loop"}, {"prefab": "../Menu"}]})";
  // Many values have the wrong type: text for a number, a number for a rectangle, an object for a
  // list. The picture of A is still expected, though its anchor is a word and its size has three
  // numbers.
  std::ofstream(dir_ / "scenes" / "Hostile.json") << R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": "far"}]},
    {"name": "Canvas", "components": [{"type": 5}, {"type": "Canvas", "enabled": "yes"},
        {"type": "CanvasScaler", "referenceResolution": "big", "matchWidthOrHeight": [1]}],
     "children": [
      {"name": "A", "rect": {"anchor": "middle", "size": [1, 2, 3]}, "components": [{"type": "Image", "sprite": "bg"}]},
      {"name": "B", "active": "no", "rect": 7, "components": {"type": "Image"}},
      {"prefab": "Loop", "rect": {"anchor": [0.5, 0.5], "size": [100, 100]}},
      7, "text", null
    ]}]})";
  std::ofstream(dir_ / "scenes" / "Broken.json") << R"({"objects": [{"name": )";
  // Nested far deeper than any real file: copying it would overflow the stack.
  std::ofstream(dir_ / "scenes" / "Deep.json")
      << R"({"objects": [{"name": "Deep", "children": )" + std::string(200000, '[') + std::string(200000, ']') + "}]}";
  std::map<std::string, PlannedArt> plan;
  for (const PlannedArt& art : SceneArtPlan::ArtOf("Hostile", {1280, 720})) plan[art.name] = art;
  EXPECT_TRUE(plan.count("bg"));
  EXPECT_TRUE(plan.count("badge")) << "the prefab's own picture, however deep it nests";
  EXPECT_TRUE(SceneArtPlan::ArtOf("Broken", {1280, 720}).empty());
  EXPECT_TRUE(SceneArtPlan::ArtOf("Deep", {1280, 720}).empty());
  // This path leads back to the Menu.json that reads well under its plain name, so an empty answer
  // shows that the name itself is refused.
  EXPECT_TRUE(SceneArtPlan::ArtOf("../scenes/Menu", {1280, 720}).empty());
}

TEST_F(SceneArtPlanTest, TheSceneBackElseTheNextOneIsPreparedButNeverTheBootScene) {
  // Each row is current, previous, expected. A previous scene is preferred: Play after Menu gives
  // Menu. Boot does not count as one, so Menu after Boot gives Play, the next in the list. Old is
  // last and Unknown is not listed, so neither has a next.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"Boot", "", "Menu"}, {"Menu", "Boot", "Play"}, {"Play", "Menu", "Menu"},
      {"Menu", "Play", "Play"}, {"Old", "", ""}, {"Unknown", "", ""},
  };
  for (auto [current, previous, next] : cases)
    EXPECT_EQ(ArtPreparer::LikelyNext(current, previous), next) << current << " after " << previous;
}

TEST_F(SceneArtPlanTest, WhatTheLoadedSceneShowsIsDrawnFirstAndHiddenPanelsLast) {
  // The two numbers say how many scenes from the front of the list are loaded and how many are
  // prepared in full: here Menu is both, Play neither.
  const auto jobs = ArtPreparer::JobsFor({"Menu", "Play"}, 1, 1, {1280, 720});
  std::vector<std::string> order;
  for (const RasterJob& job : jobs) order.push_back(fs::path(job.file).stem().string());
  // Shown in the menu, largest first; then the play scene's; then hidden panels (the wider "off" is fewer pixels).
  const std::vector<std::string> expected = {"bg", "bar", "hero", "star", "badge", "icon", "panel", "on", "off"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(jobs.front().bucket, TextureCache::SizeBucket(3420 * 720.f / 1920)) << "on screen: in full";
  // The full bucket of icon, sixth in the order, is 1024, so the 512 asked of jobs[5] is exactly
  // one halving.
  EXPECT_EQ(TextureCache::SizeBucket(20 * 64 / 100.f * 72), 1024);
  EXPECT_EQ(jobs[5].bucket, 512) << "not on screen yet: an octave down, to stand in";
  EXPECT_EQ(ArtPreparer::JobsFor({"Menu", "Play"}, 1, 2, {1280, 720})[5].bucket, 1024) << "the scene after the boot screen";
}

TEST_F(SceneArtPlanTest, WhatShowsInASceneDrawnInFullButNotLoadedIsUploadedAhead) {
  // Uploads come from the scenes at positions from loaded up to, but not including, full: 1 to 2
  // is Play alone, 1 to 1 is empty, 0 to 1 is Menu.
  const std::tuple<std::vector<std::string>, size_t, size_t, std::vector<std::string>> cases[] = {
      {{"Menu", "Play"}, 1, 2, {"icon"}},  // the scene after the boot screen
      {{"Menu", "Play"}, 1, 1, {}},        // loaded scenes' art is uploaded as drawn; the next is not in full
      {{"Menu"}, 0, 1, {"bg", "bar", "hero", "star", "badge"}},  // not its hidden panels
  };
  for (const auto& [scenes, loaded, full, expected] : cases) {
    std::vector<RasterJob> uploads;
    const auto jobs = ArtPreparer::JobsFor(scenes, loaded, full, {1280, 720}, &uploads);
    std::vector<std::string> names;
    for (const RasterJob& job : uploads) {
      names.push_back(fs::path(job.file).stem().string());
      const bool planned = std::any_of(jobs.begin(), jobs.end(), [&](const RasterJob& j) { return j.key() == job.key(); });
      EXPECT_TRUE(planned) << names.back() << ": uploaded ahead as it is prepared";
    }
    EXPECT_EQ(names, expected) << scenes.size() << " scenes, " << loaded << " loaded, " << full << " in full";
  }
}

TEST_F(SceneArtPlanTest, ArtNotOnScreenYetIsPreparedWithinTheBudget) {
  std::ostringstream many;
  // This canvas has no scaler, so a canvas unit is one screen pixel and each 1000-unit picture
  // falls in the 1024 bucket when prepared in full.
  many << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)";
  for (int i = 0; i < 40; ++i)
    many << (i ? "," : "") << R"({"name": "B)" << i << R"(", "rect": {"anchor": [0.5, 0.5], "size": [1000, 1000]},)"
         << R"("components": [{"type": "Image", "sprite": "bg)" << i << R"("}]})";
  many << "]}]}";
  std::ofstream(dir_ / "scenes" / "Many.json") << many.str();
  // Square art, so a bucket of 512 means 512x512 pixels, which the count against the budget relies
  // on.
  for (int i = 0; i < 40; ++i)
    std::ofstream(dir_ / "assets" / "art" / ("bg" + std::to_string(i) + ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"></svg>)";
  auto total = [](const std::vector<RasterJob>& jobs) {
    size_t bytes = 0;
    for (const RasterJob& job : jobs) bytes += size_t(job.width) * size_t(job.height) * 4;
    return bytes;
  };
  const auto shown = ArtPreparer::JobsFor({"Many"}, 1, 1, {1280, 720});
  EXPECT_EQ(shown.size(), 40u) << "on screen: all of it, in full";
  EXPECT_EQ(shown.front().bucket, 1024);
  const auto ahead = ArtPreparer::JobsFor({"Many"}, 0, 0, {1280, 720});
  // A 512x512 picture takes 1 MiB, so the count is the budget in whole MiB. That must not exceed
  // 40, the number of pictures written here: a larger kAheadBytes needs more of them for this to
  // hold.
  EXPECT_EQ(ahead.size(), ArtPreparer::kAheadBytes / (512 * 512 * 4));
  EXPECT_LE(total(ahead), ArtPreparer::kAheadBytes);
  for (const RasterJob& job : ahead) EXPECT_EQ(job.bucket, 512) << job.file;
}

}  // namespace
