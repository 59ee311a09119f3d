// The privacy-policy and store buttons of the main scene on a desktop that
// has no way to open an address (no xdg-open on the path): the game's message
// pop-up says so, on top of whatever is open, and shows the address.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ads/AdsIds.h"
#include "menus/MenuManager.h"
#include "platform/anim/Animator.h"
#include "platform/desktop/UrlLauncher.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr const char* kMessage = "Canvas/PopUps/PopUpMessage";

class AddressNotOpenedTest : public TestEngine {
 public:
  void SetUp() override {
    TestEngine::SetUp();
    std::string pattern = (fs::temp_directory_path() / "no_opener_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    emptyDir_ = pattern;
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", emptyDir_.c_str(), 1);
    Application::SetSystemOpener(&UrlLauncher::Launch);  // the desktop's, as the window has it
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(emptyDir_);
    TestEngine::TearDown();
  }
  GameObject* At(const std::string& path) { return engine().FindByPath(path); }
  void NextFrame() { Frames(1, kFrame); }
  void Press(const std::string& path) {
    GameObject* control = At(path);
    ASSERT_NE(control, nullptr) << path;
    control->GetComponent<Button>()->OnClick();
  }
  std::string MessageText(const char* part) {
    return At(std::string(kMessage) + part)->GetComponent<Text>()->text;
  }
  bool MessageOpen() {
    GameObject* popUp = At(kMessage);
    return popUp->activeInHierarchy() && popUp->GetComponent<Animator>()->GetBool("IsOpen");
  }
  fs::path emptyDir_;
  std::string oldPath_;
};

TEST_F(AddressNotOpenedTest, TheMessagePopUpSaysSoAndShowsTheAddress) {
  struct Case {
    const char* button;
    std::function<void(AddressNotOpenedTest&)> press;
    std::function<std::string()> address;
  };
  const Case cases[] = {
      {"privacy policy",
       [](auto& t) { t.Press("Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonPolicy"); },
       [] { return AdsIds::PrivacyPolicy; }},
      {"five stars",
       [](auto& t) {
         t.Press("Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept");
         MenuManager::Instance()->ShowPopUpMenu(t.At("Canvas/PopUps/PopUpRate"));
         t.NextFrame();  // the pop-up starts and takes its store address
         t.Press("Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG5");
       },
       [] { return std::string("https://play.google.com/store/apps/details?id=com.pexwick.spinner"); }},
      {"rate on the back-key panel",
       [](auto& t) {
         t.Press("Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept");
         t.At("BackKeyPanels/RatePanel")->SetActive(true);
         t.Press("BackKeyPanels/RatePanel/ButtonRate");
       },
       [] { return AdsIds::appId; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    OpenAfterBoot("MainScene");
    c.press(*this);
    Frames(2, kFrame);
    ASSERT_EQ(Application::OpenedUrls().size(), 1u) << "the address was handed to the desktop";
    ASSERT_TRUE(MessageOpen()) << "no answer on the screen";
    EXPECT_EQ(MessageText("/AnimationHolder/Body/HeaderHolder/TextHeader"), "Cannot Open Link");
    const std::string body = MessageText("/AnimationHolder/Body/ContentHolder/TextBG/TextMessage");
    EXPECT_NE(body.find(c.address()), std::string::npos) << body;
    EXPECT_EQ(At(kMessage)->SiblingIndex() + 1, int(At(kMessage)->parent()->children().size()))
        << "drawn over every other pop-up";
  }
}

}  // namespace
