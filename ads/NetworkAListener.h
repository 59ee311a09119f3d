// Listens to all 26 of network A's callbacks while active and logs each one
// with its arguments; the three should-display questions are answered yes.
// Nothing else follows: a completed network A rewarded video pays nothing.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"

class NetworkAListener : public Component {
  SPINNER_COMPONENT(NetworkAListener)

 public:
  static constexpr int kCallbackCount = 26;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::function<void()>> detach_;
};
