// Nothing shows through a pop-up of the game's own scenes: the play HUD's
// controls are hidden while a pop-up lies over them, the pause pop-up's card
// and badge are drawn with their own shapes and clear of the ribbon, and a
// pop-up's panel and its dim leave together, with the same animation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menus/CoveredByPopUps.h"
#include "menus/MenuManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interface.h"
#include "tests/play/PlayScene.h"

namespace {

constexpr const char* kHud = "Canvas/HUD";

// Shown: on, and every picture and text below it drawn.
bool Drawn(GameObject* object) {
  // A missing object counts as not drawn, so a false result alone does not prove the object is
  // there; StartAGame therefore first requires both buttons to be drawn.
  if (!object || !object->activeInHierarchy()) return false;
  // One disabled graphic anywhere below is enough for false, while an active object without
  // graphics counts as drawn.
  for (Graphic* graphic : object->GetComponentsInChildren<Graphic>())
    if (!graphic->enabled()) return false;
  return true;
}

class PopUpLookTest : public PlayScene {
 protected:
  // A game under way with the end button offered, as a slowing spinner has it.
  void StartAGame() {
    // The end button is switched on by hand, which spares the test from waiting for the spinner to
    // slow down. Both buttons must be drawn before a pop-up opens, or their hiding would prove
    // nothing.
    LoadPlay();
    TapCentre();
    Find("Canvas/HUD/ButtonEnd")->SetActive(true);
    Frames(1, kFrame);
    ASSERT_TRUE(Drawn(Find("Canvas/HUD/ButtonEnd")));
    ASSERT_TRUE(Drawn(Find("Canvas/HUD/ButtonPause")));
  }
  void OpenScene(const std::string& name) {
    // The main scene is reached through the splash scene, while the play scene is loaded directly.
    if (name == "MainScene") {
      SceneManager::LoadScene("Splash");
      Frames(2, kFrame);
    }
    SceneManager::LoadScene(name);
    Frames(2, kFrame);
    ASSERT_EQ(SceneManager::ActiveSceneName(), name);
  }
  Rect ScreenRect(const std::string& path) {
    GameObject* object = Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {};
    // Laid out just before reading, so the rectangle reflects the object's present place and not
    // an earlier layout.
    Interface::Layout(*object);
    return object->rect->screenRect;
  }
};

TEST_F(PopUpLookTest, AnOpenPopUpHidesTheHudControlsBelowItAndItsClosingBringsThemBack) {
  // The lambdas capture nothing, so they convert to plain function pointers. They take the spinner
  // as an argument because every case builds a new scene with a new spinner.
  struct Case {
    const char* popUp;
    void (*open)(RotateSpinner&, GameObject*);
    void (*close)(RotateSpinner&, GameObject*);
  };
  const Case cases[] = {
      {"Canvas/PopUps/PopUpGameOver", [](RotateSpinner& s, GameObject* p) { s.ButtonEndClicked(p); },
       [](RotateSpinner&, GameObject* p) { MenuManager::Instance()->ClosePopUpMenu(p); }},
      {"Canvas/PopUps/PopUpPause", [](RotateSpinner& s, GameObject* p) { s.PauseGame(p); },
       [](RotateSpinner& s, GameObject* p) { s.ResumeGame(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popUp);
    TearDown();
    SetUp();
    StartAGame();
    // A picture the game itself turned off stays off after the pop-up.
    Find("Canvas/HUD/ButtonShop")->GetComponent<Image>()->SetEnabled(false);

    // The game-over pop-up opens through the end button's handler and the pause pop-up through
    // PauseGame, so the game's own calls do the covering.
    c.open(spinner(), Find(c.popUp));
    Frames(1, kFrame);
    for (const char* control : {"ButtonEnd", "ButtonPause"})
      EXPECT_FALSE(Drawn(Find(std::string(kHud) + "/" + control))) << control << " shows through the pop-up";
    EXPECT_TRUE(Drawn(Find("Canvas/HUD/ScoreHolder"))) << "the counters stay under the dim";
    // Being invisible is not enough: a press on the centre of the hidden end button must not reach
    // it either.
    const Rect end = ScreenRect("Canvas/HUD/ButtonEnd");
    EXPECT_NE(Interface::HitTest({end.x + end.w / 2, end.y + end.h / 2}), Find("Canvas/HUD/ButtonEnd"));

    c.close(spinner(), Find(c.popUp));
    Frames(1, kFrame);
    // Checked one frame after the close begins, while the pop-up is still active, so the controls
    // return at the start of the closing animation and not at its end.
    EXPECT_TRUE(Drawn(Find("Canvas/HUD/ButtonEnd"))) << "back as the pop-up shrinks away";
    EXPECT_TRUE(Drawn(Find("Canvas/HUD/ButtonPause")));
    // Restoring must bring back only what the pop-up hid; enabling every image would fail here.
    EXPECT_FALSE(Find("Canvas/HUD/ButtonShop")->GetComponent<Image>()->enabled());
    EXPECT_TRUE(Find(c.popUp)->activeSelf()) << "still closing";
  }
}

TEST_F(PopUpLookTest, ThePauseBadgeAndCardKeepTheirShapesAndClearTheRibbon) {
  LoadPlay();
  TapCentre();
  spinner().PauseGame(Find("Canvas/PopUps/PopUpPause"));
  // One second lets the opening animation settle, since rectangles measured while the panel is
  // still growing would be wrong.
  RunFor(1, kFrame);
  const std::string body = "Canvas/PopUps/PopUpPause/AnimationHolder/Body";
  auto aspect = [](float w, float h) { return w / h; };

  auto* card = Find(body)->GetComponent<Image>();
  const Rect cardRect = ScreenRect(body);
  ASSERT_NE(card->sprite, nullptr);
  // Compares width over height of the card on screen with that of its sprite: a 300 by 400 sprite
  // gives 0.75, and so must the card, at whatever size, to within 0.01.
  EXPECT_NEAR(aspect(cardRect.w, cardRect.h), aspect(card->sprite->rect.w, card->sprite->rect.h), 0.01f)
      << "the card is stretched";

  auto* badge = Find(body + "/Badge")->GetComponent<Image>();
  // The fitted rectangle is the part of the box the picture really fills, so a box that is not
  // square is no failure as long as the picture in it is.
  const Rect badgeRect = badge->FittedRect(ScreenRect(body + "/Badge"));
  EXPECT_NEAR(badgeRect.w, badgeRect.h, 1) << "the badge is squashed";
  for (const char* other : {"/HeaderHolder", "/ButtonHome", "/ButtonResume"}) {
    const Rect r = ScreenRect(body + other);
    // Two rectangles are apart when one starts at or beyond the other's end on either axis.
    // Touching edges count as apart: a badge from y 100 with height 50 clears a button that starts
    // at 150.
    const bool apart = badgeRect.y >= r.y + r.h || r.y >= badgeRect.y + badgeRect.h || badgeRect.x >= r.x + r.w ||
                       r.x >= badgeRect.x + badgeRect.w;
    EXPECT_TRUE(apart) << "the badge lies under " << other;
  }
}

TEST_F(PopUpLookTest, APanelAndItsDimLeaveTogetherWithTheSameAnimation) {
  struct Case {
    const char* scene;
    const char* popUp;
  };
  // Both scenes are covered, and the scene is loaded anew for each pop-up so that none is affected
  // by the one before.
  const Case cases[] = {
      {"MainScene", "Canvas/PopUps/PopUpSettings"}, {"MainScene", "Canvas/PopUps/PopUpMessage"},
      {"MainScene", "Canvas/PopUps/PopUpRate"},     {"GamePlay", "Canvas/PopUps/PopUpGameOver"},
      {"GamePlay", "Canvas/PopUps/PopUpPause"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popUp);
    TearDown();
    SetUp();
    OpenScene(c.scene);
    GameObject* popUp = Find(c.popUp);
    ASSERT_NE(popUp, nullptr);
    GameObject* dim = popUp->Find("Dim");
    GameObject* panel = popUp->Find("AnimationHolder");
    ASSERT_NE(dim, nullptr) << "the dim is a part of its own";
    ASSERT_NE(panel, nullptr);
    // An inactive dim counts as 0, because its colour may keep an alpha even when nothing is
    // drawn.
    auto dimAlpha = [&] { return dim->activeInHierarchy() ? dim->GetComponent<Image>()->color.a : 0.f; };

    MenuManager::Instance()->ShowPopUpMenu(popUp);
    // By 0.6 seconds the opening must be over, with the panel at full size and the dim at its full
    // alpha of 0.6.
    RunFor(0.6f, kFrame);
    EXPECT_NEAR(panel->transform.localScale.x, 1, 0.01f);
    EXPECT_NEAR(dimAlpha(), 0.6f, 0.01f);

    MenuManager::Instance()->ClosePopUpMenu(popUp);
    // The bounds below leave out both ends, 0 and 0.6 for the dim and 0 and 1 for the panel, so a
    // part that vanishes at once or waits for the other fails.
    RunFor(0.15f, kFrame);
    EXPECT_GT(dimAlpha(), 0.05f) << "half-way the dim is still fading";
    EXPECT_LT(dimAlpha(), 0.55f) << "half-way the dim is already fading";
    EXPECT_GT(panel->transform.localScale.x, 0.05f);
    EXPECT_LT(panel->transform.localScale.x, 1.0f);
    // This makes 0.4 seconds since the close began: panel and dim must be gone, though the pop-up
    // object is still active.
    RunFor(0.25f, kFrame);
    EXPECT_NEAR(panel->transform.localScale.x, 0, 0.01f) << "the panel has gone";
    EXPECT_FALSE(dim->activeInHierarchy()) << "and its dim with it, taking no more presses";
    EXPECT_TRUE(popUp->activeSelf()) << "the pop-up itself goes off at the end of its close";
  }
}

}  // namespace
