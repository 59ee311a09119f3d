// The shop in the real scenes, driven by taps: opened from the main menu,
// stepped with the arrows, a skin bought and equipped; then the play scene's
// shop shows it owned and equipping there dresses the spinner at once.
#include "menus/SplashScene.h"
#include "platform/core/Inspect.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "progress/GlobalVariables.h"
#include "tests/shop/ShopFixture.h"

namespace {

// Drives the loaded scenes through queued pointer input, so a button must be reachable on screen
// and wired to its handler for a step to work.
class ShopScenesTest : public ShopFixture {
 protected:
  void Load(const std::string& name) {
    SceneManager::LoadScene(name);
    Frames(2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), name);
  }
  GameObject& Find(const std::string& path) {
    GameObject* o = Engine::Get().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // A press and release at the object's centre on screen.
  void Tap(const std::string& path) {
    float x = 0, y = 0;
    ASSERT_TRUE(Inspect::Locate(Find(path), x, y)) << path;
    // The vertical axis is turned over between the two calls: on a screen 720 high, a y of 100
    // from Locate is queued as 620.
    const Vec2 at{x, Screen::height - y};
    // Press and release are given a frame each, so the interface sees them as two events and not
    // as one change.
    Input::QueuePointerDown(0, at);
    Frames(1);
    Input::QueuePointerUp(0, at);
    Frames(1);
  }
  void Wait(float seconds) { RunFor(seconds); }
};

// One long run, because each step builds on the state left by the one before: the coins, the
// equipped index and the record all carry over from the menu to the play scene.
TEST_F(ShopScenesTest, BuyInTheMainSceneAndEquipInPlay) {
  // Enough for the second skin at 500, leaving the 100 checked after the purchase.
  GlobalVariables::totalCoins = 600;
  SplashScene::pp_flag = true;  // the privacy dialog was seen earlier in this run
  Load("MainScene");
  Tap("Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonShop");
  const std::string shop = "Canvas/Menus/ShopMain/";
  ASSERT_TRUE(Find("Canvas/Menus/ShopMain").activeInHierarchy());
  // Gives the panel time to open before it is read and tapped; the arrows below get a second each
  // for the carousel to reach the next item.
  Wait(1.5f);
  GameObject& content = Find(shop + kContent);
  ASSERT_EQ(content.childCount(), 12u);
  EXPECT_EQ(PlayerPrefs::GetString("ShopItems"), "3#0#0#0#0#0#0#0#0#0#0#0");
  EXPECT_EQ(content.GetComponent<ScrollRectSnapController>()->currentCharacter, 0);

  Tap(shop + "AnimationHolder/Body/ArrowRight");
  Wait(1);
  EXPECT_EQ(content.GetComponent<ScrollRectSnapController>()->currentCharacter, 1);
  EXPECT_EQ(Find(shop + "AnimationHolder/Body/ButtonBuy/Price").GetComponent<Text>()->text, "500");
  Tap(shop + "AnimationHolder/Body/ButtonBuy");
  EXPECT_EQ(GlobalVariables::totalCoins, 100);
  EXPECT_EQ(Find(shop + "AnimationHolder/CoinsHolder/Coins").GetComponent<Text>()->text, "100");
  Tap(shop + "AnimationHolder/Body/ButtonEquip");
  // The live value and the stored one are compared separately, so a change that was made but not
  // saved is noticed.
  EXPECT_EQ(PlayerPrefs::GetString("ShopItems"), "2#3#0#0#0#0#0#0#0#0#0#0");
  EXPECT_EQ(Stored("ShopItems"), "2#3#0#0#0#0#0#0#0#0#0#0");
  // Goes back and equips the first skin again, so that in the play scene item 1 is owned but not
  // in use and equipping it there makes a visible change.
  Tap(shop + "AnimationHolder/Body/ArrowLeft");
  Wait(1);
  Tap(shop + "AnimationHolder/Body/ButtonEquip");
  EXPECT_EQ(Stored("ShopItems"), "3#2#0#0#0#0#0#0#0#0#0#0");
  Tap(shop + "AnimationHolder/ButtonBack");
  EXPECT_TRUE(Find("Canvas/Menus/MainMenu").activeInHierarchy());

  Load("GamePlay");
  Wait(1.5f);
  Tap("Canvas/HUD/ButtonShop");
  ASSERT_TRUE(Find("Canvas/ShopGamePlay").activeInHierarchy());
  Wait(1.5f);
  const std::string play = "Canvas/ShopGamePlay/";
  GameObject& items = Find(play + kContent);
  EXPECT_FALSE(items.GetChild(1)->Find("Lock")->GetComponent<Image>()->enabled()) << "bought in the main scene";
  // Item 2 was never bought, so its lock must still show; without it the check above would pass in
  // a shop with no locks at all.
  EXPECT_TRUE(items.GetChild(2)->Find("Lock")->GetComponent<Image>()->enabled());
  EXPECT_EQ(GlobalVariables::indexOfEquippedItem, 0);

  Tap(play + "AnimationHolder/Body/ArrowRight");
  Wait(1);
  ASSERT_EQ(items.GetComponent<ScrollRectSnapController>()->currentCharacter, 1);
  Tap(play + "AnimationHolder/Body/ButtonEquip");
  // Item 1 wears "spinner_02", as sprite names count from 1. It is read straight after the tap,
  // with no further wait.
  EXPECT_EQ(Find("SpinnerHolder/Spinner/Image02").GetComponent<Image>()->sprite->name, "spinner_02");
  EXPECT_EQ(Stored("ShopItems"), "2#3#0#0#0#0#0#0#0#0#0#0");
}

}  // namespace
