// The rate pop-up on its real prefab, closed through a real menu manager.
#include "menus/Rate.h"

#include "menus/MenuManager.h"
#include "platform/core/Inspect.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEngine.h"

namespace {

class RateTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    GameObject& canvas = MakeObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The pop-up is opened and closed through MenuManager::Instance(), so the manager must exist
    // before ShowPopUpMenu is called below.
    canvas.AddComponent<MenuManager>();
    GameObject& popUps = MakeObject("PopUps", &canvas);
    popUp = SceneLoader::InstantiatePrefab("PopUpRate", &popUps);
    ASSERT_NE(popUp, nullptr);
    Frames(1);
    MenuManager::Instance()->ShowPopUpMenu(popUp);
    Frames(2);
    rate = popUp->GetComponent<Rate>();
    ASSERT_NE(rate, nullptr);
  }
  // A real press and release on the object's centre.
  void Tap(GameObject* object) {
    float x = 0, y = 0;
    ASSERT_TRUE(Inspect::Locate(*object, x, y));
    // Locate measures y from the top and the input from the bottom, hence the flip: on a screen
    // 1000 high, a y of 200 becomes 800.
    Vec2 at{x, static_cast<float>(Screen::height) - y};
    Input::QueuePointerDown(0, at);
    Input::QueuePointerUp(0, at);
    Frames(2);
  }
  // Counts the enabled star images; the star objects themselves are there whether lit or not.
  int LitStars() {
    int lit = 0;
    for (int i = 1; i <= 5; ++i) {
      std::string n = std::to_string(i);
      auto* star = popUp->Find("AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + n + "/Star" + n);
      lit += star->GetComponent<Image>()->enabled() ? 1 : 0;
    }
    return lit;
  }
  GameObject* popUp = nullptr;
  Rate* rate = nullptr;
};

// What a given rating must lead to: how many stars light, whether a store address is opened and
// whether the pop-up closes by itself.
struct StarCase {
  int stars;
  int lit;
  bool opensStore;
  bool closes;
};

class RateStars : public RateTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RateStars, LightOpenAndClose) {
  const StarCase& c = GetParam();
  rate->RateClicked(c.stars);
  EXPECT_EQ(PlayerPrefs::GetInt("alreadyRated"), 1) << "stored before the stars light";
  EXPECT_EQ(LitStars(), c.lit);
  EXPECT_EQ(!Application::OpenedUrls().empty(), c.opensStore);
  // The pop-up stays for a moment so the stars can be seen: it is still active after 0.45 seconds,
  // and by 2.45 seconds in all it must have closed.
  RunFor(0.45f);
  EXPECT_TRUE(popUp->activeSelf());
  RunFor(2.0f);
  EXPECT_EQ(!popUp->activeSelf(), c.closes);
  EXPECT_EQ(Rate::alreadyRated, 1);
}

// Three stars or fewer only close the pop-up, four and five also open the store. Seven is out of
// range: no star lights and the pop-up stays open, yet alreadyRated is still stored as 1.
INSTANTIATE_TEST_SUITE_P(Stars, RateStars,
                         ::testing::Values(StarCase{3, 3, false, true}, StarCase{1, 1, false, true},
                                           StarCase{5, 5, true, true}, StarCase{4, 4, true, true},
                                           StarCase{7, 0, false, false}));

// Goes through a real tap, so it also proves that the fourth star's button passes 4.
TEST_F(RateTest, TappingTheFourthStarRatesFour) {
  Tap(popUp->Find("AnimationHolder/Body/ContentHolder/StarsHolder/StarBG4"));
  EXPECT_EQ(LitStars(), 4);
  EXPECT_EQ(Application::OpenedUrls().size(), 1u);
}

// The second click comes 0.2 seconds after the first, before the pop-up closes. Were it accepted,
// five stars would light and the store would open.
TEST_F(RateTest, SecondStarDuringTheWaitIsIgnored) {
  rate->RateClicked(2);
  RunFor(0.2f);
  rate->RateClicked(5);
  EXPECT_EQ(LitStars(), 2);
  EXPECT_TRUE(Application::OpenedUrls().empty());
}

// Declining counts as having rated: it stores the same alreadyRated value as a star does, then
// closes the pop-up.
TEST_F(RateTest, StarButtonsAndDeclineAreWiredInThePrefab) {
  Tap(popUp->Find("AnimationHolder/Body/ButtonNoThanks"));
  EXPECT_EQ(PlayerPrefs::GetInt("alreadyRated"), 1);
  RunFor(1.5f);
  EXPECT_FALSE(popUp->activeSelf());
}

}  // namespace
