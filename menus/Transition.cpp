/*
 * Drives the overlay animation around a scene change. Awake finds the animator once and registers
 * for scene loads; PlayTransition covers the old scene, and the load notification plays the
 * departing state. The class-wide allowTransition gates only the departing side and starts false,
 * so until it is set a scene load plays nothing.
 */
#include "menus/Transition.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"

SPINNER_REGISTER_COMPONENT(Transition)

namespace {
constexpr const char* kArriving = "TransitionArriving";
constexpr const char* kDeparting = "TransitionDeparting";
}  // namespace

void Transition::Reflect(TypeBuilder<Transition>& t) {
  t.Op("PlayTransition", &Transition::PlayTransition)
      .Op("PlayTransitionWithoutInterstitial", &Transition::PlayTransitionWithoutInterstitial)
      .Op("CheckTransitionRemoval", &Transition::CheckTransitionRemoval);
}

Transition* Transition::Instance() {
  if (!instance) instance.Reset(FindObjectOfType<Transition>());
  return instance.Get();
}

void Transition::Awake() {
  // A second load of the boot scene must not stack a second overlay on the first.
  if (!KeepAliveOnce(*this)) return;
  // Only the kept object gets this far, so a duplicate adds no second listener for scene loads.
  GameObject* overlay = Overlay();
  GameObject* animated = overlay ? overlay->GetChild(0) : nullptr;
  animator.Reset(animated ? animated->GetComponent<Animator>() : nullptr);
  // Setup goes on without an animator: PlayState then does nothing, while PlayTransition still
  // switches the overlay on.
  if (!animator) Log::Error("Transition: " + gameObject()->Path() + " has no animated overlay (child 0 of child 1)");
  // The notification lives as long as this component; it is ignored while
  // the component is switched off.
  Engine::Get().AddSceneLoadedListener(*this, [this](Scene& scene) {
    if (isActiveAndEnabled()) OnLevelLoaded(scene);
  });
}

GameObject* Transition::Overlay() const { return gameObject()->GetChild(1); }

void Transition::PlayState(const char* state) {
  if (animator) animator->Play(state);
}

void Transition::PlayTransition() {
  // Switched on before the state is played, since the animator sits on a child of the overlay and
  // is inactive along with it.
  if (GameObject* overlay = Overlay()) overlay->SetActive(true);
  PlayState(kArriving);
}

void Transition::PlayTransitionWithoutInterstitial() { PlayTransition(); }

void Transition::CheckTransitionRemoval() {
  if (!allowTransition || !levelLoaded) return;
  PlayState(kDeparting);
  levelLoaded = false;
}

void Transition::OnLevelLoaded(Scene&) {
  if (!allowTransition) return;
  levelLoaded = true;
  PlayState(kDeparting);
  levelLoaded = false;
}
