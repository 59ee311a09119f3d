/*
 * Handlers that events call by the names registered in Reflect: one logs, one switches the parent
 * object off and one loads a scene.
 */
#include "menus/AnimEvents.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

SPINNER_REGISTER_COMPONENT(AnimEvents)

void AnimEvents::Reflect(TypeBuilder<AnimEvents>& t) {
  t.Op("TransitionONfinished", &AnimEvents::TransitionONfinished)
      .Op("TransitionOFFfinished", &AnimEvents::TransitionOFFfinished)
      .Op("LoadScene", &AnimEvents::LoadScene);
}

void AnimEvents::TransitionONfinished() { Log::Info("show ad"); }

void AnimEvents::TransitionOFFfinished() {
  Log::Info("ALLRIGHTY THEN");
  // A root object has no parent, and then nothing is switched off.
  if (GameObject* overlay = gameObject()->parent()) overlay->SetActive(false);
}

void AnimEvents::LoadScene() { SceneManager::LoadScene("Loading"); }
