// The menu manager's mechanics on a small canvas laid out like the main
// scene's: full menus, pop-ups with their close delay, the message pop-up,
// scene loads, the mode starts and the rate offer.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/Transition.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "sound/SoundManager.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// Runs MenuManager and Menu against a canvas built from JSON, so the scene holds just the objects
// these tests name. The JSON builders feed the fixture's Build, which creates the scene, runs one
// frame and hands back the manager; a test then calls the manager and reads active flags, the
// animator's "IsOpen", sound start counts and the captured log. State that the manager reads at
// its start, such as GlobalVariables and PlayerPrefs, has to be set before Build. Delayed steps
// are checked by advancing time with RunFor to just before and just after they are due.
const json kPopUpController = {
    {"states", {{{"name", "Closed"}}, {{"name", "Open"}}, {{"name", "Close"}}}},
    {"transitions",
     {{{"from", "Closed"}, {"to", "Open"}, {"when", {{"IsOpen", true}}}},
      {{"from", "Open"}, {"to", "Close"}, {"when", {{"IsOpen", false}}}},
      {{"from", "Close"}, {"to", "Open"}, {"when", {{"IsOpen", true}}}}}}};

// Starts switched off, as a closed pop-up does, so a test that finds it active knows the manager
// opened it. Content such as the message texts is added by the caller.
json PopUp(const char* name) {
  return {{"name", name}, {"active", false}, {"components", {{{"type", "Animator"}, {"controller", kPopUpController}}}}};
}

// With playOnAwake off the start count begins at 0, so Plays counts just the sounds a test
// provoked.
json Source(const char* name) {
  return {{"name", name}, {"components", {{{"type", "AudioSource"}, {"clip", "click"}, {"playOnAwake", false}}}}};
}

// Neither starting by itself nor looping means that isPlaying can be true only after something has
// asked for the effect.
json Particles(const char* name) {
  return {{"name", name}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"loop", false}}}}};
}

// MainMenu is the one menu that starts switched on, and Plain carries no Menu component, so it can
// stand for a wrongly set up menu and for a pop-up without an animator. Hint and Tip start on
// because the manager's start is expected to switch them off.
json CanvasObject() {
  json canvas = json::parse(R"({
    "name": "Canvas",
    "components": [{"type": "MenuManager", "disabledObjects": ["Canvas/Hint", "Canvas/Tip"]}],
    "children": [
      {"name": "Menus", "children": [
        {"name": "MainMenu", "components": [{"type": "Menu"}], "children": [
          {"name": "ButtonsHolder", "children": [{"name": "AnimationHolder", "children": [
            {"name": "ButtonFreeCoins", "children": [{"name": "Reward", "components": [{"type": "Text"}]}]}]}]}]},
        {"name": "ShopMenu", "active": false, "components": [{"type": "Menu"}]},
        {"name": "SettingsMenu", "active": false, "components": [{"type": "Menu"}]},
        {"name": "Plain", "active": false}]},
      {"name": "PopUps", "children": []},
      {"name": "LoadingMenu", "active": false, "children": [
        {"name": "AnimationHolder", "components": [
          {"type": "Animator", "controller": {"states": [{"name": "Idle"}, {"name": "Arriving"}]}}]}]},
      {"name": "Hint"},
      {"name": "Tip"}]})");
  json message = PopUp("PopUpMessage");
  // The nesting has to match kTitle and kBody below level by level, since the tests reach both
  // texts by path.
  message["children"] = json::parse(R"([{"name": "AnimationHolder", "children": [{"name": "Body", "children": [
      {"name": "HeaderHolder", "children": [{"name": "TextHeader", "components": [{"type": "Text"}]}]},
      {"name": "ContentHolder", "children": [{"name": "TextBG", "children": [
        {"name": "TextMessage", "components": [{"type": "Text"}]}]}]}]}]}])");
  // Index 1 is PopUps, counted after Menus at 0. Putting another child before it in the JSON above
  // would hang the pop-ups under the wrong parent.
  canvas["children"][1]["children"] = {message, PopUp("PopUpRate"), PopUp("PopUpPlain")};
  return canvas;
}

// The "./" references lead to the two child sources, the same ones Plays looks up by name.
json SoundObject() {
  return {{"name", "SoundManager"},
          {"components", {{{"type", "SoundManager"}, {"buttonClick", "./Click"}, {"locked", "./Locked"}}}},
          {"children", {Source("Click"), Source("Locked")}}};
}

// Relative to the canvas, because At searches from there; a leading "Canvas/" would not fit.
constexpr const char* kTitle = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kBody = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

class MenuManagerTest : public TestEngine {
 protected:
  // The preferences file is opened after the base class has set up the engine. Tests that loop
  // over cases call TearDown and SetUp themselves, so this has to work more than once in one test.
  void SetUp() override {
    TestEngine::SetUp();
    OpenOwnPrefsFile("spinner-menus");
  }

  // The canvas in a scene of that name, started.
  MenuManager& Build(const char* sceneName = "MainScene") {
    // The scene's name matters: the manager's start does more in "MainScene" than elsewhere, which
    // the "GamePlay" test relies on.
    Scene* s = engine().CreateEmptyScene(sceneName, 1);
    canvas_ = SceneLoader::InstantiateJson(CanvasObject(), nullptr, "test");
    sound_ = SceneLoader::InstantiateJson(SoundObject(), nullptr, "test");
    SceneLoader::InstantiateJson(Particles("setpart"), nullptr, "test");
    SceneLoader::InstantiateJson(Particles("okpart"), nullptr, "test");
    // InstantiateJson is given no scene, so this confirms that the canvas landed in the one just
    // created.
    EXPECT_EQ(canvas_->scene(), s);
    // The canvas, the sounds and the particles all exist before this frame, in which the manager
    // starts. Tests count on the start being over when Build returns, for example when they find
    // Hint already off.
    Frames(1);
    // The reference is good only while the canvas lives; after a scene load or Destroy(canvas_)
    // ask Instance() again.
    return *MenuManager::Instance();
  }
  // Also reaches switched-off objects, which the checks on closed menus and pop-ups need.
  GameObject* At(const char* path) { return canvas_->Find(path); }
  // Counts starts instead of asking whether the source is playing, so the answer still holds after
  // a short sound has ended.
  uint64_t Plays(const char* source) { return sound_->Find(source)->GetComponent<AudioSource>()->startCount(); }
  bool IsOpen(const char* path) { return At(path)->GetComponent<Animator>()->GetBool("IsOpen"); }
  std::string TextOf(const char* path) { return At(path)->GetComponent<Text>()->text; }
  // True only while the effect is running, so ask right after the action that starts it.
  bool ParticlesPlayed(const char* name) { return FindObject(name)->GetComponent<ParticleSystem>()->isPlaying(); }

  // Set by Build and not owned here; it dangles once a test destroys the canvas or loads another
  // scene.
  GameObject* canvas_ = nullptr;
  GameObject* sound_ = nullptr;
};

// --- Start and the rate offer ---

TEST_F(MenuManagerTest, StartInTheMainSceneAllowsTransitionsAndSwitchesOffTheListedObjects) {
  Build();
  EXPECT_TRUE(Transition::allowTransition);
  // The start switches this on in whatever scene it runs. The rate offer reads it as the sign that
  // a manager has already started during this run.
  EXPECT_TRUE(GlobalVariables::allowStartInterstitialToShow);
  EXPECT_FALSE(At("Hint")->activeSelf());
  EXPECT_FALSE(At("Tip")->activeSelf());
  EXPECT_EQ(MenuManager::Instance()->ratePopUp.Get(), At("PopUps/PopUpRate"));
  EXPECT_EQ(TextOf("Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonFreeCoins/Reward"), "250");
}

TEST_F(MenuManagerTest, FreeCoinsTextShowsTheRewardInForce) {
  // Set before Build because the text is filled in at the manager's start.
  GlobalVariables::coinsReward = 400;
  Build();
  EXPECT_EQ(TextOf("Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonFreeCoins/Reward"), "400");
}

TEST_F(MenuManagerTest, StartInAnotherSceneLeavesTransitionsAsTheyWere) {
  Build("GamePlay");
  // Still the value from before the start, whereas the listed objects below are switched off in
  // this scene too.
  EXPECT_FALSE(Transition::allowTransition);
  EXPECT_TRUE(GlobalVariables::allowStartInterstitialToShow);
  EXPECT_FALSE(At("Hint")->activeSelf());
  EXPECT_EQ(TextOf("Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonFreeCoins/Reward"), "");
}

// An offer needs three things at once: a return to the menu, no positive "alreadyRated" and a
// stored count above five. A count of 6 offers and drops to 0, while 5 stays 5, so the manager's
// start does not raise the count itself.
TEST_F(MenuManagerTest, RateOfferFollowsArrivalCountAndAnswer) {
  struct Case {
    const char* what;
    bool returning;     // arrived after the first manager start of the run
    int stored;         // "appStartedNumber"
    int alreadyRated;   // -1: key absent
    bool offered;
    int storedAfter;
  } cases[] = {
      {"first arrival never offers", false, 9, -1, false, 9},
      {"return above five offers", true, 9, -1, true, 0},
      {"return at exactly five waits", true, 5, -1, false, 5},
      {"return at six offers", true, 6, -1, true, 0},
      {"an answer stored stops the offer", true, 9, 1, false, 9},
      {"a stored zero answer still offers", true, 7, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh engine and fresh preferences, or the count and answer of the case
    // before would leak into it. This comes before the values are set, as it would wipe them.
    TearDown();
    SetUp();
    GlobalVariables::allowStartInterstitialToShow = c.returning;
    PlayerPrefs::SetInt("appStartedNumber", c.stored);
    // An absent key and a stored 0 are separate cases that have to behave alike, so -1 writes
    // nothing.
    if (c.alreadyRated >= 0) PlayerPrefs::SetInt("alreadyRated", c.alreadyRated);
    // Saved here so that the check on unsaved changes below speaks only of what the manager wrote:
    // a count it resets has to be saved by the manager as well.
    PlayerPrefs::Save();
    Build();
    EXPECT_EQ(At("PopUps/PopUpRate")->activeSelf(), c.offered);
    EXPECT_EQ(PlayerPrefs::GetInt("appStartedNumber"), c.storedAfter);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    // The count is logged whenever it is looked at, not just when the offer is made: a return at 5
    // logs "appStartedNumber 5" and offers nothing. The logged number is the one from before the
    // reset.
    EXPECT_EQ(Logged("appStartedNumber " + std::to_string(c.stored)), c.returning && c.alreadyRated <= 0);
    if (c.offered) {
      EXPECT_TRUE(IsOpen("PopUps/PopUpRate"));
      EXPECT_EQ(Plays("Click"), 1u);
    }
  }
}

// --- Full menus ---

TEST_F(MenuManagerTest, ShowMenuTwiceLeavesOnlyTheSecondOn) {
  MenuManager& menus = Build();
  menus.ShowMenu(At("Menus/ShopMenu"));
  menus.ShowMenu(At("Menus/SettingsMenu"));
  // Showing a menu hides the one recorded in currentMenu and then records the new one.
  EXPECT_FALSE(At("Menus/ShopMenu")->activeSelf());
  EXPECT_TRUE(At("Menus/SettingsMenu")->activeSelf());
  EXPECT_EQ(menus.currentMenu.Get(), At("Menus/SettingsMenu")->GetComponent<Menu>());
  EXPECT_TRUE(At("Menus/MainMenu")->activeSelf()) << "never made current, so never hidden";
  EXPECT_EQ(Plays("Click"), 2u);
}

TEST_F(MenuManagerTest, CloseMenuHidesWithoutForgettingTheCurrentMenu) {
  MenuManager& menus = Build();
  menus.ShowMenu(At("Menus/ShopMenu"));
  menus.CloseMenu(At("Menus/ShopMenu"));
  EXPECT_FALSE(At("Menus/ShopMenu")->activeSelf());
  // The reference stays on the hidden menu, so currentMenu does not tell whether a menu is
  // visible.
  EXPECT_EQ(menus.currentMenu.Get(), At("Menus/ShopMenu")->GetComponent<Menu>());
  menus.CloseMenu(nullptr);
  EXPECT_EQ(Plays("Click"), 2u) << "closing nothing plays nothing";
}

// The previous menu is hidden even though the new object has no Menu to record, so currentMenu
// ends up empty instead of pointing at ShopMenu.
TEST_F(MenuManagerTest, ShowMenuOfAnObjectWithoutAMenuShowsItAndForgetsTheCurrent) {
  MenuManager& menus = Build();
  menus.ShowMenu(At("Menus/ShopMenu"));
  menus.ShowMenu(At("Menus/Plain"));
  EXPECT_TRUE(At("Menus/Plain")->activeSelf());
  EXPECT_FALSE(At("Menus/ShopMenu")->activeSelf());
  EXPECT_FALSE(menus.currentMenu);
  EXPECT_TRUE(Logged("has no Menu"));
}

// --- Pop-ups ---

TEST_F(MenuManagerTest, PopUpOpensAtOnceAndClosesAfterItsCloseAnimation) {
  MenuManager& menus = Build();
  GameObject* popUp = At("PopUps/PopUpPlain");
  menus.ShowPopUpMenu(popUp);
  EXPECT_TRUE(popUp->activeSelf());
  EXPECT_TRUE(IsOpen("PopUps/PopUpPlain"));
  EXPECT_TRUE(ParticlesPlayed("setpart"));
  // Setting "IsOpen" changes the parameter at once, but the animator needs frames to take the
  // transition to its Open state.
  Frames(2);
  EXPECT_EQ(popUp->GetComponent<Animator>()->GetCurrentStateName(), "Open");

  menus.ClosePopUpMenu(popUp);
  EXPECT_FALSE(IsOpen("PopUps/PopUpPlain"));
  EXPECT_TRUE(ParticlesPlayed("okpart"));
  EXPECT_EQ(Plays("Click"), 2u);
  // The two runs bracket the delay: still active 1.15 s after the close, switched off by 1.25 s. A
  // changed delay has to stay between them, or both numbers must move.
  RunFor(1.15f);
  EXPECT_TRUE(popUp->activeSelf()) << "visible through the closing animation";
  EXPECT_EQ(popUp->GetComponent<Animator>()->GetCurrentStateName(), "Close");
  RunFor(0.1f);
  EXPECT_FALSE(popUp->activeSelf());
}

// The close is still waiting when the canvas goes, taking the manager and the pop-up with it.
// Running 1.5 s passes the moment it was due, and the test holds if nothing touches the destroyed
// objects.
TEST_F(MenuManagerTest, PendingCloseEndsSilentlyWhenTheManagerIsGone) {
  MenuManager& menus = Build();
  GameObject* popUp = At("PopUps/PopUpPlain");
  menus.ShowPopUpMenu(popUp);
  menus.ClosePopUpMenu(popUp);
  Destroy(canvas_);
  RunFor(1.5f);
  EXPECT_EQ(MenuManager::Instance(), nullptr);
}

TEST_F(MenuManagerTest, CloseWaitsInGameTime) {
  MenuManager& menus = Build();
  GameObject* popUp = At("PopUps/PopUpPlain");
  menus.ShowPopUpMenu(popUp);
  menus.ClosePopUpMenu(popUp);
  // RunFor counts real seconds, so at scale 0 these two seconds add no game time and the close
  // stays pending. Back at scale 1, 1.3 s is enough for the whole delay.
  Time::timeScale = 0;
  RunFor(2);
  EXPECT_TRUE(popUp->activeSelf());
  Time::timeScale = 1;
  RunFor(1.3f);
  EXPECT_FALSE(popUp->activeSelf());
}

// The title form only writes its text, without opening or clicking; the body form writes and
// opens. Callers therefore set the title first and the body last.
TEST_F(MenuManagerTest, TitleOnlyLeavesTheMessageClosedAndTheBodyOpensIt) {
  MenuManager& menus = Build();
  menus.ShowPopUpMessageTitleText("Hello");
  EXPECT_FALSE(At("PopUps/PopUpMessage")->activeSelf());
  EXPECT_EQ(Plays("Click"), 0u);
  menus.ShowPopUpMessageCustomMessageText("World");
  EXPECT_TRUE(At("PopUps/PopUpMessage")->activeSelf());
  EXPECT_TRUE(IsOpen("PopUps/PopUpMessage"));
  EXPECT_EQ(Plays("Click"), 1u);
  EXPECT_EQ(TextOf(kTitle), "Hello");
  EXPECT_EQ(TextOf(kBody), "World");
}

TEST_F(MenuManagerTest, MessageAndDialogFormsFillBothTexts) {
  MenuManager& menus = Build();
  menus.ShowPopUpMessage("Title", "Body");
  EXPECT_EQ(TextOf(kTitle), "Title");
  EXPECT_EQ(TextOf(kBody), "Body");
  menus.ShowPopUpDialog("Dialog", "Question");
  EXPECT_EQ(TextOf(kTitle), "Dialog");
  EXPECT_EQ(TextOf(kBody), "Question");
  menus.ShowPopUpDialogTitleText("Only title");
  menus.ShowPopUpDialogCustomMessageText("Only body");
  EXPECT_EQ(TextOf(kTitle), "Only title");
  EXPECT_EQ(TextOf(kBody), "Only body");
  // The three are ShowPopUpMessage, ShowPopUpDialog and the dialog's body form; the title form
  // adds none. Opening a pop-up that is already open clicks again.
  EXPECT_EQ(Plays("Click"), 3u) << "every form that opens the pop-up clicks";
  EXPECT_TRUE(IsOpen("PopUps/PopUpMessage"));
}

TEST_F(MenuManagerTest, VideoNotAvailablePlaysTheClickAndTheLockedSound) {
  MenuManager& menus = Build();
  menus.ShowVideoNotAvailablePopup();
  EXPECT_TRUE(At("PopUps/PopUpMessage")->activeSelf());
  EXPECT_EQ(Plays("Click"), 1u);
  // Comes on top of the click that opening the pop-up makes, so both sources start once.
  EXPECT_EQ(Plays("Locked"), 1u);
  EXPECT_EQ(TextOf(kTitle), "Video Not Available");
  EXPECT_EQ(TextOf(kBody), "Video is not currently available.\nPlease try again later.");
}

TEST_F(MenuManagerTest, PopUpsWithoutAnimatorOrParticlesStillOpenAndClose) {
  MenuManager& menus = Build();
  Destroy(FindObject("setpart"));
  Destroy(FindObject("okpart"));
  // Gives the destruction a frame to take effect, so that the manager's search for the effects
  // comes back empty.
  Frames(1);
  GameObject* plain = At("Menus/Plain");
  menus.ShowPopUpMenu(plain);
  EXPECT_TRUE(plain->activeSelf());
  menus.ClosePopUpMenu(plain);
  RunFor(1.25f);
  EXPECT_FALSE(plain->activeSelf());
  // Passing null has to be harmless for both calls; there is nothing to check beyond getting
  // through them.
  menus.ShowPopUpMenu(nullptr);
  menus.ClosePopUpMenu(nullptr);
}

// --- Scenes, loading screen, objects ---

TEST_F(MenuManagerTest, LoadSceneWithoutANameOrAnUnknownNameLoadsNothing) {
  MenuManager& menus = Build();
  menus.LoadScene("");
  EXPECT_TRUE(Logged("Can't load scene: Level name to set"));
  menus.LoadSceneAsync("NoSuchScene");
  EXPECT_TRUE(Logged("Can't load scene: "));
  // Both load calls log the same beginning, so the log is emptied to make the next check answer
  // for LoadScene alone.
  Log::ClearCaptured();
  menus.LoadScene("NoSuchScene");
  EXPECT_TRUE(Logged("Can't load scene: "));
  // Leaves time for a load to take effect, had one been started, before the scene is checked.
  Frames(3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_NE(MenuManager::Instance(), nullptr);
}

TEST_F(MenuManagerTest, StartLoadingShowsTheLoadingScreenArriving) {
  MenuManager& menus = Build();
  menus.StartLoading();
  EXPECT_TRUE(At("LoadingMenu")->activeSelf());
  // The controller has no transitions and no frame has run since the call, so the state must have
  // been started directly.
  EXPECT_EQ(At("LoadingMenu/AnimationHolder")->GetComponent<Animator>()->GetCurrentStateName(), "Arriving");
}

TEST_F(MenuManagerTest, EnableAndDisableObject) {
  MenuManager& menus = Build();
  menus.EnableObject(At("Hint"));
  // Hint is in disabledObjects and was switched off at the start, so finding it on proves the call
  // did it.
  EXPECT_TRUE(At("Hint")->activeSelf());
  menus.DisableObject(At("Hint"));
  EXPECT_FALSE(At("Hint")->activeSelf());
  EXPECT_TRUE(Logged("Disable Object"));
  menus.EnableObject(nullptr);
  menus.DisableObject(nullptr);
}

TEST_F(MenuManagerTest, ModeStartsReportTheModeAndLoadThePlaySceneOneSecondLater) {
  // The text is what the log must contain for the mode's report: category, action and label joined
  // by "#".
  struct Case { void (MenuManager::*start)(); const char* wire; bool timed; } cases[] = {
      {&MenuManager::FreeSpin, "Game Mode Events#Game Mode Started#Free Spin", false},
      {&MenuManager::TimedSpin, "Game Mode Events#Game Mode Started#Timed Spin", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wire);
    TearDown();
    SetUp();
    MenuManager& menus = Build();
    // Starts from the opposite value, so the check below fails if the mode start leaves the flag
    // alone.
    GlobalVariables::timerMode = !c.timed;
    (menus.*c.start)();
    EXPECT_EQ(GlobalVariables::timerMode, c.timed) << "set before the scene loads";
    EXPECT_TRUE(Logged(c.wire));
    EXPECT_EQ(Plays("Click"), 1u);
    EXPECT_TRUE(menus.IsInvoking("LoadSceneWithDelay"));
    // After 0.95 s the load is still pending and at 1.05 s it has happened, which pins the delay
    // to about one second.
    RunFor(0.95f);
    EXPECT_TRUE(menus.IsInvoking("LoadSceneWithDelay"));
    RunFor(0.1f);
    // The load replaced the menu scene, menu manager and all, so ask the engine.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  }
}

// --- Instance ---

TEST_F(MenuManagerTest, InstanceIsFoundAgainAfterTheSceneChanges) {
  MenuManager& first = Build();
  EXPECT_EQ(MenuManager::Instance(), &first);
  Destroy(canvas_);
  Frames(1);
  // The destroyed manager must not be handed out again. The new canvas below is then found without
  // a frame in between, so Instance has to search again when it holds nothing.
  EXPECT_EQ(MenuManager::Instance(), nullptr);
  GameObject* again = SceneLoader::InstantiateJson(CanvasObject(), nullptr, "test");
  EXPECT_EQ(MenuManager::Instance(), again->GetComponent<MenuManager>());
}

// --- Menu ---

class MenuTest : public TestEngine {};

// The rectangle is stretched over its parent but given an offset of (30, -40) and a size change of
// (-60, 80). Creating the Menu has to clear both, and with anchors from 0 to 1 a zero sizeDelta
// means exactly the parent's size.
TEST_F(MenuTest, FillsItsParentAndSwitchesItselfAndOthersOff) {
  GameObject* root = SceneLoader::InstantiateJson(
      {{"name", "Menus"},
       {"children",
        {{{"name", "Shop"},
          {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"pos", {30, -40}}, {"size", {-60, 80}}}},
          {"components", {{{"type", "Menu"}}}}},
         {{"name", "Banner"}},
         {{"name", "Hidden"}, {"active", false}}}}},
      nullptr, "test");
  GameObject* shop = root->Find("Shop");
  Menu* menu = shop->GetComponent<Menu>();
  EXPECT_EQ(shop->rect->anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(shop->rect->sizeDelta, (Vec2{0, 0}));
  EXPECT_FALSE(menu->IsOpen()) << "no animator reads as closed";
  menu->DisableObject("Banner");
  EXPECT_FALSE(root->Find("Banner")->activeSelf());
  menu->DisableObject("Hidden");  // switched-off objects are not found: nothing happens
  menu->DisableObject("Nothing");
  // Switches off the menu's own object, where DisableObject works on another one by name.
  menu->ResetObject();
  EXPECT_FALSE(shop->activeSelf());
}

TEST_F(MenuTest, IsOpenReadsTheAnimatorParameter) {
  GameObject* object = SceneLoader::InstantiateJson(
      {{"name", "Settings"}, {"components", {{{"type", "Animator"}, {"controller", kPopUpController}}, {{"type", "Menu"}}}}},
      nullptr, "test");
  Menu* menu = object->GetComponent<Menu>();
  // IsOpen reads the parameter and not the animator's state, so no frame is needed before the
  // check.
  object->GetComponent<Animator>()->SetBool("IsOpen", true);
  EXPECT_TRUE(menu->IsOpen());
  menu->IsOpen(false);
  EXPECT_TRUE(menu->IsOpen()) << "writing has no effect";
}

}  // namespace
