// Every scene and its main panels, laid out on every screen shape the game
// meets (desktop windows wide and small, phones held either way): every
// control a press can reach lies wholly on the screen, no two of them crowd
// into each other, and no text is drawn smaller than a player reads at a
// glance (see LayoutCheck.h). Each view is also drawn, headless, into a
// picture under build/test-output/layout/ for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "menus/MenuManager.h"
#include "menus/SplashScene.h"
#include "platform/ads/AdOverlay.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/device/Clock.h"
#include "platform/device/LocaleDateTime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/input/Input.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextPlacement.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "play/RotateSpinner.h"
#include "progress/GlobalVariables.h"
#include "progress/PersonalRecords.h"
#include "shop/DailyRewardStreak.h"
#include "shop/Shop.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PictureFile.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
  const char* name;
  int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

const Shape kShapes[] = {
    {"16x9", 1280, 720},  {"16x10", 1280, 800}, {"4x3", 1024, 768},  {"21x9", 1680, 720},     {"9x16", 720, 1280},
    {"9x19.5", 720, 1560}, {"3x4", 768, 1024},  {"800x600", 800, 600}, {"640x480", 640, 480},
};

class LayoutInEveryShapeTest : public TestEngine, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override { Fresh(); }

  // A new process at this shape: the boot scene's lasting objects, then `scene`.
  void Fresh() {
    TestEngine::TearDown();
    TestEngine::SetUp();
    Screen::width = GetParam().width;
    Screen::height = GetParam().height;
    // Nothing to download: the promotion views show what they ship with.
    LaunchOptions::Current().promoUrl = "http://127.0.0.1:9/promo.json";
    // Network B on: its banner takes its strip of the screen too.
    LaunchOptions::Current().remote["block_ad"] = true;
  }
  void Open(const std::string& scene) {
    SceneManager::LoadScene("Splash");
    Frames(2);
    if (scene != "Splash") SceneManager::LoadScene(scene);
    Frames(2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), scene);
  }
  GameObject& At(const std::string& path) {
    GameObject* o = Engine::Get().FindByPath(path);
    if (!o) o = FindObject(path);
    static GameObject none("none");
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : none;
  }
  // What a press and release on the (active) button does, wherever it is.
  void Click(const std::string& path) {
    auto* button = At(path).GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    button->OnClick();
  }
  void Off(const std::string& path) { At(path).SetActive(false); }
  // The main menu with nothing over it: the privacy dialog was seen earlier
  // in this run, today's reward was collected.
  void PlainMainMenu() {
    SplashScene::pp_flag = true;
    Open("MainScene");
    Off("Canvas/PopUps/DailyReward");
  }
  void ShowPopUp(const std::string& path) { MenuManager::Instance()->ShowPopUpMenu(&At(path)); }
  void FirstPress() {
    const Vec2 centre{Screen::width / 2.f, Screen::height / 2.f};
    Input::QueuePointerDown(0, centre);
    Frames(1);
    Input::QueuePointerUp(0, centre);
    Frames(1);
  }

  // In play the HUD keeps off the circle the spinner turns in: the player
  // watches and touches it there.
  void ExpectHudClearOfTheSpinner(const std::string& view, TextCache& texts) {
    GameObject& spinner = At("SpinnerHolder/Spinner");
    auto* art = spinner.GetComponent<SpriteRenderer>();
    Camera* camera = Camera::main();
    ASSERT_TRUE(art && art->sprite && camera);
    const Vec3 centre = spinner.WorldPosition();
    const float radius = art->sprite->WorldSize().x / 2 * spinner.WorldScale().x;
    const Vec3 c = camera->WorldToScreenPoint(centre);
    const float r = camera->WorldToScreenPoint(centre + Vec3{radius, 0, 0}).x - c.x;
    for (const InterfaceNode& n : Engine::Get().GetSystem<InterfaceSystem>()->Refresh().nodes()) {
      if (!n.visible || !n.graphic || n.object->Path().rfind("Canvas/HUD/", 0) != 0) continue;
      Rect box = n.object->rect->screenRect;
      if (auto* text = dynamic_cast<Text*>(n.graphic))  // a text by its letters
        if (const std::optional<TextPlacement> p = PlaceText(*text, texts)) box = InkExtent(*text, *p, texts);
      const float nearX = std::clamp(c.x, box.x, box.x + box.w), nearY = std::clamp(c.y, box.y, box.y + box.h);
      EXPECT_GT(std::hypot(nearX - c.x, nearY - c.y), r - 1)
          << view << " at " << GetParam().name << ": " << n.object->Path() << " lies over the spinner";
    }
  }

  // Checks the view as it is laid out after `settle` seconds, and draws it.
  void Look(const std::string& view, float settle) {
    RunFor(settle);
    SceneRenderer& renderer = renderer_;
    TextCache& texts = renderer.texts();
    LayoutRules rules;
    rules.smallestText = LegibleTextPixels(Screen::width, Screen::height);
    const std::vector<std::string> faults = LayoutFaults(rules, texts);
    std::string listed;
    for (const std::string& f : faults) listed += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << view << " at " << GetParam().name << ":" << listed;
    if (view == "play" || view == "play-free" || view == "play-timed") ExpectHudClearOfTheSpinner(view, texts);
    Picture(view, renderer);
  }
  // Drawn the way a window without a graphics card draws: straight into its pixels.
  void Picture(const std::string& view, SceneRenderer& renderer) {
    renderer.Invalidate();  // the last view's picture is no part of this one
    renderer.Repaint(SceneRenderer::Target::KeepsPixels, target_.surface());
    SDL_RenderFlush(target_.renderer());
    const fs::path dir = fs::path(SPINNER_TEST_OUTPUT_DIR) / "layout";
    std::error_code error;
    fs::create_directories(dir, error);
    const fs::path file = dir / (view + "-" + GetParam().name + ".png");
    std::string why;
    EXPECT_TRUE(WritePicture(target_.surface(), file, why)) << why;
  }

  Offscreen target_{GetParam().width, GetParam().height};
  // One for every view: the art it rasterised once serves them all.
  SceneRenderer renderer_{target_.renderer()};
};

struct View {
  const char* name;
  std::function<void()> open;
  float settle = 1.6f;  // past every opening animation
};

TEST_P(LayoutInEveryShapeTest, EveryViewIsWholeAndLegible) {
  const std::string menu = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/";
  const View views[] = {
      {"boot", [this] { Open("Splash"); }, 0.5f},  // before the bar is full
      {"main-menu", [this] { PlainMainMenu(); }},
      {"main-coins-gained", [this] {  // the widest gain, the last day's reward, at its full size
         PlainMainMenu();
         RunFor(0.1f);
         GlobalVariables::totalCoins += 1000;
       }, 0.4f},
      {"main-privacy", [this] { Open("MainScene"); Off("Canvas/PopUps/DailyReward"); }},
      {"main-daily-reward", [this] {
         SplashScene::pp_flag = true;
         PlayerPrefs::SetString("VremeQuit", DailyRewardStreak::VremeQuitText(*LocalDateTime::ParseIso("2024-05-01 10:00:00")));
         PlayerPrefs::SetInt("LevelReward", 2);
         ASSERT_TRUE(Clock::SetStart("2024-05-02 09:00:00"));
         Open("MainScene");
       }},
      {"main-settings", [&] { PlainMainMenu(); Click(menu + "ButtonSettings"); }},
      {"main-message", [this] { PlainMainMenu(); MenuManager::Instance()->ShowVideoNotAvailablePopup(); }},
      {"main-rate", [this] { PlainMainMenu(); ShowPopUp("Canvas/PopUps/PopUpRate"); }},
      {"main-records", [&] {  // the widest values the records reach in years of play
         PersonalRecords::topSpeedRpm = 667;
         PersonalRecords::longestSpinSeconds = 3599;
         PersonalRecords::spins = 123456;
         PersonalRecords::revolutions = 12345678;
         PersonalRecords::spinningSeconds = 3599999;
         PlainMainMenu();
         Click(menu + "ButtonRecords");
       }},
      {"main-shop", [&] { PlainMainMenu(); Click(menu + "ButtonShop"); }},
      {"main-shop-coins-gained", [&] {  // free coins in the shop: its "+250" at its full size
         PlainMainMenu();
         Click(menu + "ButtonShop");
         RunFor(1.6f);
         Shop::PayFreeCoinsReward();
       }, 0.5f},
      {"main-shop-purchase", [&] {  // a skin just bought, its sparks mid-burst
         GlobalVariables::totalCoins = 5000;
         PlainMainMenu();
         Click(menu + "ButtonShop");
         RunFor(0.6f);
         Click("Canvas/Menus/ShopMain/AnimationHolder/Body/ArrowRight");
         RunFor(1);
         Click("Canvas/Menus/ShopMain/AnimationHolder/Body/ButtonBuy");
       }, 0.25f},
      {"main-shop-video", [&] {  // a skin unlocked by videos, with its counter
         PlainMainMenu();
         Click(menu + "ButtonShop");
         for (int step = 0; step < 3; ++step) {
           RunFor(0.6f);
           Click("Canvas/Menus/ShopMain/AnimationHolder/Body/ArrowRight");
         }
       }, 6},  // past the interstitial that greets the shop
      {"main-no-video", [&] {  // no network has a video to give
         LaunchOptions::Current().adsFill = "A";
         PlainMainMenu();
         RunFor(1.5f);
         Click(menu + "ButtonFreeCoins");
       }},
      {"main-more-games", [this] { PlainMainMenu(); Click("Canvas/PromoViews/MoreApps/MoreAppsButton"); }},
      {"main-promotion", [this] { PlainMainMenu(); Click("Canvas/PromoViews/ButtonPromo"); }},
      {"main-back-rate", [this] { PlainMainMenu(); Input::QueueBackKeyPress(); }},
      {"main-back-exit", [this] {  // rated earlier: the back key offers the way out
         PlayerPrefs::SetInt("RateUs", 1);
         PlainMainMenu();
         Input::QueueBackKeyPress();
       }},
      {"main-advertisement", [this] {
         PlainMainMenu();
         AdOverlay::Show({"Network A", "interstitial", 5}, [](AdEnding) {});
       }},
      {"play", [this] { Open("GamePlay"); }},
      {"play-free", [this] {  // slowing down: the end button is offered
         Open("GamePlay");
         FirstPress();
         for (const char* body : {"SpinnerHolder/Spinner", "SpinnerHolder/ImageShadow"})
           At(body).GetComponent<Rigidbody2D>()->SetAngularVelocity(20);
         RunFor(3.5f);
       }},
      {"play-payout", [this] {  // the "+N" of a payout, at its full size
         Open("GamePlay");
         FirstPress();
         RotateSpinner::Instance()->PlusAnimationAndSetText();
       }, 0.6f},
      {"play-timed", [this] { GlobalVariables::timerMode = true; Open("GamePlay"); FirstPress(); }},
      {"play-pause", [this] {
         Open("GamePlay");
         FirstPress();
         Click("Canvas/HUD/ButtonPause");
       }},
      {"play-game-over", [this] {
         Open("GamePlay");
         FirstPress();
         RotateSpinner::Instance()->ButtonEndClicked(&At("Canvas/PopUps/PopUpGameOver"));
       }},
      {"play-top-speed", [this] {  // the gauge's widest reading
         Open("GamePlay");
         FirstPress();
         for (const char* body : {"SpinnerHolder/Spinner", "SpinnerHolder/ImageShadow"})
           At(body).GetComponent<Rigidbody2D>()->SetAngularVelocity(4000);
       }, 0.3f},
      {"play-game-over-records", [this] {  // both records fell: the longest line
         PersonalRecords::topSpeedRpm = 1;
         PersonalRecords::longestSpinSeconds = 1;
         Open("GamePlay");
         FirstPress();
         for (const char* body : {"SpinnerHolder/Spinner", "SpinnerHolder/ImageShadow"})
           At(body).GetComponent<Rigidbody2D>()->SetAngularVelocity(4000);
         RunFor(2.5f);
         RotateSpinner::Instance()->ButtonEndClicked(&At("Canvas/PopUps/PopUpGameOver"));
       }, 6},  // past the interstitial that follows the end
      {"play-shop", [this] { Open("GamePlay"); Click("Canvas/HUD/ButtonShop"); }},
      {"play-shop-coins-gained", [this] {  // the play scene's shop pill sits higher on the screen
         Open("GamePlay");
         Click("Canvas/HUD/ButtonShop");
         RunFor(1.6f);
         Shop::PayFreeCoinsReward();
       }, 0.5f},
      {"older-menu", [this] { Open("MainMenu"); }},
      {"older-rate", [this] { Open("MainMenu"); Click("Canvas/Buttons/ButtonRate"); }},
      {"older-exit", [this] { Open("MainMenu"); Click("Canvas/Buttons/ButtonExit"); }},
      {"older-loading", [this] { Open("Loading"); }},
      {"older-home", [this] { Open("Scene1"); }},
  };
  for (const View& view : views) {
    Fresh();
    view.open();
    if (HasFatalFailure()) return;
    Look(view.name, view.settle);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutInEveryShapeTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return "At" + name;
                         });

}  // namespace
