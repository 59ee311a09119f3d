// The overlay that covers a scene change. Its object survives scene loads:
// before a change the overlay plays "TransitionArriving" over the old scene;
// once the new scene has loaded it plays "TransitionDeparting", whose last
// event switches it off. Nothing shows until the main menu has started once.
//
// Arrangement relied on: child 1 of this object is the overlay; the overlay's
// child 0 carries the animator and the AnimEvents hooks.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

class Animator;
class Scene;

class Transition : public Component {
  SPINNER_COMPONENT(Transition)

 public:
  SPINNER_CLASS_WIDE(Handle<Transition>, instance);
  SPINNER_CLASS_WIDE(bool, allowTransition, false);
  SPINNER_CLASS_WIDE(bool, levelLoaded, false);

  Handle<Animator> animator;

  static Transition* Instance();

  void PlayTransition();
  void PlayTransitionWithoutInterstitial();
  void CheckTransitionRemoval();
  void OnLevelLoaded(Scene& scene);

  void Awake() override;

 private:
  GameObject* Overlay() const;
  void PlayState(const char* state);
};
