// A fresh engine for each test: every scene gone, every class-wide value at
// its process-start state, the preference store empty and unsaved, the log
// captured instead of printed.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/LogCapture.h"

class TestEngine : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Engine& engine() { return Engine::Get(); }
  // An empty active scene to build objects in.
  Scene& scene();
  GameObject& MakeObject(const std::string& name, GameObject* parent = nullptr);
  // Runs `count` frames of `dt` seconds each.
  void Frames(int count, float dt = 1.0f / 60);
  // Runs frames of `dt` until `seconds` of unscaled time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60);
  bool Logged(const std::string& fragment) const;
  // Opens a preference file of this test's own, removed at tear-down.
  const std::filesystem::path& OpenOwnPrefsFile(const std::string& prefix);
  // A fresh process reading what the last one stored.
  void Relaunch();
  // The boot scene first, for the objects that live for the whole run, then
  // `scene`, as a player arrives there.
  void OpenAfterBoot(const std::string& scene);
  const std::filesystem::path& prefsFile() const { return prefsFile_; }

 private:
  Scene* scene_ = nullptr;
  std::filesystem::path prefsFile_;
  std::optional<LogCapture> log_;  // from the end of SetUp to the end of TearDown, as the engine is fresh
};
