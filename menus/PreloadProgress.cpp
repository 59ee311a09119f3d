/*
 * Prepares a scene without activating it and publishes how far it has come. Start resets the two
 * static values it shares with Preload, and Update advances the load a step per frame until the
 * bar is full or the preparation fails.
 */
#include "menus/PreloadProgress.h"

#include <algorithm>

#include "menus/Preload.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingCodec.h"
#include "platform/core/Time.h"

SPINNER_REGISTER_COMPONENT(PreloadProgress)

void PreloadProgress::Reflect(TypeBuilder<PreloadProgress>& t) {
  t.Setting("sceneName", &PreloadProgress::sceneName).Setting("minimumSeconds", &PreloadProgress::minimumSeconds);
}

namespace {
// The background load's stages end at 0.9; activating it would be the rest.
constexpr float kPreparedProgress = 0.9f;
}  // namespace

void PreloadProgress::Start() {
  // These values are static and outlast a scene; left over from an earlier visit, they would show
  // a full bar at once.
  Preload::currentProgress = 0;
  Preload::loadingFinished = false;
  const int index = SceneList::IndexOf(sceneName);
  if (index < 0) {
    Log::Error("PreloadProgress: \"" + sceneName + "\" is not in the scene list; the loader stays");
    return;
  }
  preparation_ = std::make_shared<AsyncLoad>(sceneName, index, false);
  preparation_->allowSceneActivation = false;  // prepared only; Preload does the load
}

void PreloadProgress::Update() {
  if (!preparation_ || Preload::loadingFinished) return;
  if (preparation_->Advance() == AsyncLoad::Step::Failed) {
    Log::Error("PreloadProgress: \"" + sceneName + "\" cannot be prepared; the loader stays");
    // With the preparation dropped, later updates return at the top, so the error is logged once.
    preparation_.reset();
    return;
  }
  elapsed_ += Time::deltaTime;
  const float prepared = std::min(preparation_->progress() / kPreparedProgress, 1.f);
  // A minimum of 0 counts as already reached, which also avoids dividing by zero.
  const float shown = minimumSeconds > 0 ? std::min(elapsed_ / minimumSeconds, 1.f) : 1.f;
  // The slower of the two decides: progress 0.45 gives 0.5, 0.3 s of 1.5 s gives 0.2, and the bar
  // shows 0.2.
  Preload::currentProgress = std::min(prepared, shown);
  if (Preload::currentProgress >= 1) {
    Preload::loadingFinished = true;
    preparation_.reset();  // its parsed scene is not needed any more
  }
}
