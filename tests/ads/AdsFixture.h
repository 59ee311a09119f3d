// The real game launched headlessly with the simulated networks set up as
// the command line would (fill, rewarded outcome, "block_ad", internet), and
// a recorder of the messages of the reward road.
#pragma once
#include <string>
#include <vector>

#include "platform/app/LaunchOptions.h"
#include "platform/core/Component.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/world/Camera.h"
#include "tests/support/TestEngine.h"

// Added to a requester's object: what reached it.
class MessageRecorder : public Component {
  SPINNER_COMPONENT(MessageRecorder)
 public:
  std::vector<std::string> received;
  void VideoWatched() { received.push_back("VideoWatched"); }
  void TempUnLock() { received.push_back("TempUnLock"); }
  void PanelOff() { received.push_back("PanelOff"); }
  int Count(const std::string& message) const;
};

class AdsFixture : public TestEngine {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  // The store writes a file of its own, so "saved" can be checked.
  void SetUp() override;
  void TearDown() override;

  void Configure(const std::string& fill, bool blockAd = true, const std::string& reward = "finished") {
    LaunchOptions& o = LaunchOptions::Current();
    o.adsFill = fill;
    o.adsReward = reward;
    o.remote["block_ad"] = blockAd;
  }
  // Boot scene, then the main menu, with the networks' first loads done.
  void LaunchToMainMenu() {
    SceneManager::LoadScene(0);
    RunUntilScene("MainScene");
    RunFor(1, kFrame);
  }
  void RunUntilScene(const std::string& name, float limit = 6) {
    const double end = Time::unscaledTime + limit;
    while (SceneManager::ActiveSceneName() != name && Time::unscaledTime < end) Frames(1, kFrame);
    ASSERT_EQ(SceneManager::ActiveSceneName(), name);
  }
  GameObject* Find(const std::string& path) { return engine().FindByPath(path); }
  // A touch that begins and ends on a world object, seen through the main camera.
  void TapWorld(GameObject& object) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vec3 at = camera->WorldToScreenPoint(object.WorldPosition());
    Input::QueuePointerDown(0, at.xy());
    Frames(1, kFrame);
    Input::QueuePointerUp(0, at.xy());
    Frames(1, kFrame);
  }
  int LogCount(const std::string& fragment) const;
};
