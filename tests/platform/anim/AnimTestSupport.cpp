/*
 * Gives animation tests a content folder of their own under the system's temporary directory, and
 * a probe component that logs each animation event it takes. Events reach the probe by op name and
 * land in one list shared by all probes, which a test reads afterwards. SetUp empties that list
 * and points Paths at the folder, so clips have to be written before an object that plays them is
 * built.
 */
#include "tests/platform/anim/AnimTestSupport.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Paths.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"

std::vector<ProbeCall>& AnimProbe::Calls() {
  static std::vector<ProbeCall> calls;
  return calls;
}

int AnimProbe::Count(const std::string& op) {
  int n = 0;
  for (auto& c : Calls()) n += c.op == op;
  return n;
}

void AnimProbe::Opened() { Calls().push_back({"Opened", Time::unscaledTime, 0}); }
void AnimProbe::Closed() { Calls().push_back({"Closed", Time::unscaledTime, 0}); }
void AnimProbe::Mark(float arg) { Calls().push_back({"Mark", Time::unscaledTime, arg}); }
void AnimProbe::SwitchParentOff() {
  Calls().push_back({"SwitchParentOff", Time::unscaledTime, 0});
  // Needs a parent: the probe has to sit on a child object.
  gameObject()->parent()->SetActive(false);
}

void AnimProbe::Reflect(TypeBuilder<AnimProbe>& t) {
  t.Op("Opened", &AnimProbe::Opened)
      .Op("Closed", &AnimProbe::Closed)
      .Op("Mark", &AnimProbe::Mark)
      .Op("SwitchParentOff", &AnimProbe::SwitchParentOff);
}
SPINNER_REGISTER_COMPONENT(AnimProbe)

void AnimTest::SetUp() {
  TestEngine::SetUp();
  AnimProbe::Calls().clear();
  dir_ = std::filesystem::temp_directory_path() /
         ("spinner-anim-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir_ / "scenes" / "anims");
  Paths::SetContentDir(dir_.string());
}

void AnimTest::TearDown() {
  // The engine goes first, while the folder it may read from still exists.
  TestEngine::TearDown();
  Paths::SetContentDir("");
  std::filesystem::remove_all(dir_);
}

void AnimTest::WriteClip(const std::string& name, const std::string& json) {
  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // following Load.
  std::ofstream(dir_ / "scenes" / "anims" / (name + ".json")) << json;
}

GameObject& AnimTest::Build(const std::string& json) {
  scene();
  GameObject* object = SceneLoader::InstantiateJson(nlohmann::json::parse(json), nullptr, "test");
  EXPECT_NE(object, nullptr);
  return *object;
}
