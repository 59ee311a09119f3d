// A banner advertisement drawn by a simulated network: a strip of the given
// size in screen pixels, placed at anchor fractions of the screen (0..1 from
// the lower-left corner, the strip's own pivot at the same fractions) or at a
// pixel offset from there. It is an ordinary interface object kept across
// scene loads, below full-screen advertisements and above the game. A tap on
// it calls `onClick`. Removed when the AdBanner goes.
#pragma once
#include <functional>
#include <string>

#include "platform/core/GameObject.h"

class AdBanner {
 public:
  AdBanner(std::string caption, Vec2 size, Vec2 anchor, Vec2 offset, std::function<void()> onClick);
  ~AdBanner();
  AdBanner(const AdBanner&) = delete;
  AdBanner& operator=(const AdBanner&) = delete;

  void SetVisible(bool visible);
  bool visible() const;
  GameObject* object() const { return root_.Get(); }

 private:
  ObjectRef root_;
};
