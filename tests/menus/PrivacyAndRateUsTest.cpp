/*
 * Checks when the privacy dialog and the rate-us panel appear, by building each one again and
 * again within a single run. The dialog comes from its real prefab over a canvas with one button,
 * while the rate-us component gets a bare panel. Since the objects are destroyed between builds, a
 * different outcome on a later build can only come from state that outlives them.
 */
#include "menus/RateUs.h"
#include "menus/privacypolicydialog.h"

#include "ads/AdsIds.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "tests/support/TestEngine.h"

namespace {

class PrivacyDialogTest : public TestEngine {
 protected:
  // The dialog prefab over a screen with one button behind it.
  privacypolicydialog* StartScene() {
    // A second call stands for coming back to the scene: the old canvas goes first, with a frame
    // for the removal, so that only one dialog exists.
    if (canvas_) {
      engine().Destroy(canvas_);
      Frames(1);
    }
    GameObject& canvas = MakeObject("Canvas");
    canvas_ = &canvas;
    canvas.AddComponent<Canvas>();
    behind = MakeObject("Behind", &canvas).AddComponent<Button>();
    GameObject* dialog = SceneLoader::InstantiatePrefab("PrivacyDialog", &canvas);
    auto* component = dialog->GetComponent<privacypolicydialog>();
    // Filled in before the first frame, so the button is already listed when the dialog starts and
    // holds back what lies behind it.
    component->listofbtn_false = {ObjectRef(behind->gameObject())};
    Frames(1);
    return component;
  }
  Button* behind = nullptr;
  GameObject* canvas_ = nullptr;
};

TEST_F(PrivacyDialogTest, ShownOncePerRunWithTheScreenBehindWaiting) {
  auto* dialog = StartScene();
  ASSERT_TRUE(dialog->obj);
  EXPECT_TRUE(dialog->obj->activeSelf());
  EXPECT_FALSE(behind->interactable);
  auto* accept = dialog->obj->Find("AnimationHolder/Body/ButtonAccept")->GetComponent<Button>();
  EXPECT_TRUE(accept->interactable);
  // Closing swaps the two sides: the button behind works again and the accept button stops taking
  // presses.
  dialog->cross_btn();
  EXPECT_FALSE(dialog->obj->activeSelf());
  EXPECT_TRUE(behind->interactable);
  EXPECT_FALSE(accept->interactable);

  auto* again = StartScene();  // back from play in the same run
  EXPECT_FALSE(again->obj->activeSelf());
  EXPECT_TRUE(behind->interactable);
}

TEST_F(PrivacyDialogTest, PolicyButtonOpensTheConfiguredAddress) {
  AdsIds::PrivacyPolicy = "https://example.com/privacy";
  StartScene()->visitsite_btn();
  ASSERT_EQ(Application::OpenedUrls().size(), 1u);
  EXPECT_EQ(Application::OpenedUrls()[0], "https://example.com/privacy");
}

class RateUsTest : public TestEngine {
 protected:
  // Plays one start of the game and tells whether the panel was shown. The panel begins inactive,
  // so it can be active afterwards only if RateUs turned it on.
  bool StartShows() {
    GameObject& root = MakeObject("Start");
    GameObject& panel = MakeObject("Panel", &root);
    panel.SetActive(false);
    auto* rateUs = root.AddComponent<RateUs>();
    rateUs->oth = ObjectRef(&panel);
    Frames(1);
    bool shown = panel.activeSelf();
    engine().Destroy(&root);
    Frames(1);
    return shown;
  }
};

TEST_F(RateUsTest, ThirdStartThenEverySecondUntilTheStore) {
  std::vector<bool> shown;
  for (int i = 0; i < 7; ++i) shown.push_back(StartShows());
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, true, false, true}));
  // Two more starts are needed, the eighth and ninth: by the pattern 3, 5, 7 the ninth would show
  // the panel, so only that one proves the stored value stops it.
  PlayerPrefs::SetInt("RateUs", 1);
  EXPECT_FALSE(StartShows());
  EXPECT_FALSE(StartShows());
}

}  // namespace
