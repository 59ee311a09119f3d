// An interface object laid out its own way on upright screens: what is given
// replaces the scene's layout there, what is not stays, other screens keep
// the scene's, and a window turned either way mid-scene follows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

using json = nlohmann::json;

class UprightRectTest : public TestEngine {
 protected:
  // A 100x60 panel at the lower-left corner of a canvas; upright, it moves
  // to the top centre and widens, keeping its height and pivot.
  GameObject& Load(int width, int height, bool active = true) {
    Screen::width = width;
    Screen::height = height;
    const json upright = {{"type", "UprightRect"}, {"anchor", {0.5, 1}}, {"pos", {0, -80}}, {"size", {300, 60}}};
    const json panel = {{"name", "Panel"},
                        {"active", active},
                        {"rect", {{"anchor", {0, 0}}, {"pos", {70, 50}}, {"size", {100, 60}}}},
                        {"components", {upright}}};
    SceneLoader::InstantiateJson({{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {panel}}},
                                 nullptr, "t");
    Frames(1);
    return *FindObjectAnyState("Canvas/Panel");
  }
  GameObject* FindObjectAnyState(const std::string& path) { return Engine::Get().FindByPath(path); }
  // The laid-out rectangle in screen pixels (one pixel per canvas unit here).
  Rect Laid(GameObject& o) {
    Frames(1);
    return o.rect->screenRect;
  }
};

const Rect kCorner{20, 20, 100, 60};  // centred at (70, 50) from the lower-left corner

TEST_F(UprightRectTest, UprightScreensTakeTheGivenLayoutAndKeepTheRest) {
  struct Case { int w, h; Rect laid; } cases[] = {
      {720, 1280, {360 - 150, 1280 - 80 - 30, 300, 60}},
      {768, 1024, {384 - 150, 1024 - 80 - 30, 300, 60}},
      {1280, 720, kCorner},
      {1000, 1000, kCorner},  // square is no upright screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    TearDown();
    SetUp();
    GameObject& panel = Load(c.w, c.h);
    EXPECT_EQ(Laid(panel), c.laid);
    EXPECT_EQ(panel.rect->pivot, (Vec2{0.5f, 0.5f})) << "not given: the scene's";
  }
}

TEST_F(UprightRectTest, AWindowTurnedEitherWayFollows) {
  GameObject& panel = Load(1280, 720);
  Screen::width = 720, Screen::height = 1280;
  Frames(1);
  EXPECT_EQ(Laid(panel), (Rect{210, 1170, 300, 60}));
  Screen::width = 1280, Screen::height = 720;
  Frames(1);
  EXPECT_EQ(Laid(panel), kCorner);
}

TEST_F(UprightRectTest, ScaleIsGivenToo) {
  Screen::width = 720, Screen::height = 1280;
  SceneLoader::InstantiateJson(
      {{"name", "Canvas"},
       {"components", {{{"type", "Canvas"}}}},
       {"children",
        {{{"name", "Holder"}, {"scale", {0.45, 0.45, 1}}, {"rect", {{"size", {100, 100}}}},
          {"components", {{{"type", "UprightRect"}, {"scale", {0.8, 0.8}}}}}},
         {{"name", "Kept"}, {"scale", {0.45, 0.45, 1}}, {"rect", {{"size", {100, 100}}}},
          {"components", {{{"type", "UprightRect"}, {"scale", {0.8, 0.8}}, {"enabled", false}}}}}}}},
      nullptr, "t");
  Frames(1);
  EXPECT_FLOAT_EQ(FindObjectAnyState("Canvas/Holder")->transform.localScale.x, 0.8f);
  EXPECT_FLOAT_EQ(FindObjectAnyState("Canvas/Kept")->transform.localScale.x, 0.45f) << "switched off: the scene's layout";
  Screen::width = 1280, Screen::height = 720;
  Frames(1);
  EXPECT_FLOAT_EQ(FindObjectAnyState("Canvas/Holder")->transform.localScale.y, 0.45f);
}

TEST_F(UprightRectTest, AnObjectShownLaterIsLaidOutForTheScreenItMeets) {
  GameObject& panel = Load(1280, 720, false);
  Screen::width = 720, Screen::height = 1280;  // turned while the panel was hidden
  Frames(1);
  panel.SetActive(true);
  EXPECT_EQ(Laid(panel), (Rect{210, 1170, 300, 60}));
}

}  // namespace
