/*
 * Runs the same resets before and after each test, so neither depends on its neighbours. Tests
 * then build objects in a scene made on first use and step the engine frame by frame.
 */
#include "tests/support/TestEngine.h"

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

void TestEngine::SetUp() {
  Engine::Shutdown();
  StaticReset::ResetAll();
  Time::Reset();
  PlayerPrefs::ResetForTests();
  log_.emplace();
}

void TestEngine::TearDown() {
  Engine::Shutdown();
  StaticReset::ResetAll();
  Time::Reset();
  PlayerPrefs::ResetForTests();
  // Released after the resets, so what they log is still captured.
  log_.reset();
  scene_ = nullptr;
  if (!prefsFile_.empty()) std::filesystem::remove(prefsFile_);
  prefsFile_.clear();
}

const std::filesystem::path& TestEngine::OpenOwnPrefsFile(const std::string& prefix) {
  prefsFile_ = TestTempPath(prefix, ".json");
  std::filesystem::remove(prefsFile_);
  // EXPECT rather than ASSERT, because ASSERT can only return from a void function.
  EXPECT_TRUE(PlayerPrefs::Open(prefsFile_.string()));
  return prefsFile_;
}

void TestEngine::Relaunch() {
  // Needs OpenOwnPrefsFile first, as the same file is saved and then read back.
  ASSERT_TRUE(PlayerPrefs::Save());
  Engine::Shutdown();
  StaticReset::ResetAll();
  ASSERT_TRUE(PlayerPrefs::Open(prefsFile_.string()));
}

Scene& TestEngine::scene() {
  if (!scene_) scene_ = engine().CreateEmptyScene("Test");
  return *scene_;
}

GameObject& TestEngine::MakeObject(const std::string& name, GameObject* parent) {
  if (parent) return *parent->AddChild(name);
  return *scene().CreateRoot(name);
}

void TestEngine::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) engine().Frame(dt);
}

void TestEngine::RunFor(float seconds, float dt) {
  // The small slack keeps rounding from adding a frame: 60 steps of 1/60 may sum to just under 1.
  // Each frame must advance unscaled time, or the loop does not end.
  double end = Time::unscaledTime + seconds - 1e-6;
  while (Time::unscaledTime < end) engine().Frame(dt);
}

bool TestEngine::Logged(const std::string& fragment) const { return Log::CapturedContains(fragment); }

void TestEngine::OpenAfterBoot(const std::string& scene) {
  SceneManager::LoadScene("Splash");
  Frames(2, 1.0f / 60);
  SceneManager::LoadScene(scene);
  Frames(2, 1.0f / 60);
  ASSERT_EQ(SceneManager::ActiveSceneName(), scene);
}
