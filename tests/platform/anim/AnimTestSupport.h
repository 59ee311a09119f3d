// A test engine with a content folder of its own, so clips are real files,
// and a probe component that records the animation events it receives.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "tests/support/TestEngine.h"

struct ProbeCall {
  std::string op;
  double unscaledTime;
  float arg;
};

class AnimProbe : public Component {
  SPINNER_COMPONENT(AnimProbe)

 public:
  static std::vector<ProbeCall>& Calls();
  static int Count(const std::string& op);
  void Opened();
  void Closed();
  void Mark(float arg);
  void SwitchParentOff();
};

class AnimTest : public TestEngine {
 protected:
  void SetUp() override;
  void TearDown() override;
  void WriteClip(const std::string& name, const std::string& json);
  // Builds an object from a JSON description (components, children) at the scene root.
  GameObject& Build(const std::string& json);
  std::filesystem::path dir_;
};
