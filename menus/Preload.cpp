/*
 * Draws the loading bar from the static currentProgress and loads the menu scene once
 * loadingFinished is set; PreloadProgress supplies both values.
 */
#include "menus/Preload.h"

#include "menus/ProgressBar.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

SPINNER_REGISTER_COMPONENT(Preload)

void Preload::Reflect(TypeBuilder<Preload>& t) { t.Routine("LoadScene", &Preload::LoadScene); }

void Preload::Start() {
  progressBar.Reset(FindProgressBar());
  if (!progressBar) Log::Warning("Preload: no \"ProgressBar\"");
  // Started by the name registered in Reflect, so the two strings must match.
  StartCoroutine("LoadScene");
}

Routine Preload::LoadScene() {
  co_await WaitForSeconds{0.5f};
  while (currentProgress < 1) {
    ShowFill(progressBar, currentProgress);
    co_await NextFrame{};
  }
  // The loop ends without drawing the last value, so the full bar is drawn here.
  ShowFill(progressBar, 1);
  while (!loadingFinished) co_await NextFrame{};
  co_await WaitForSeconds{0.2f};
  progress = SceneManager::LoadSceneAsync("MainMenu");
}
