#include "menus/SplashScene.h"

#include "menus/ProgressBar.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(SplashScene)

void SplashScene::Reflect(TypeBuilder<SplashScene>& t) { t.Routine("LoadingProgress", &SplashScene::LoadingProgress); }

void SplashScene::Start() {
  sceneToLoad = "MainScene";
  progressBar.Reset(FindProgressBar());
  if (!progressBar) Log::Warning("SplashScene: no \"ProgressBar\"; the main scene loads without a bar");
  CountStart();
  StartCoroutine("LoadingProgress");
}

// The count since the rate pop-up was last offered; the store is saved later
// (on pause, quit, or the next writer's save).
void SplashScene::CountStart() {
  appStartedNumber = PlayerPrefs::HasKey(PrefKeys::AppStartedNumber)
                         ? PlayerPrefs::GetInt(PrefKeys::AppStartedNumber) + 1
                         : 1;
  PlayerPrefs::SetInt(PrefKeys::AppStartedNumber, appStartedNumber);
}

void SplashScene::ShowProgress() { ShowFill(progressBar, myProgress); }

// Two runs of 0.05 steps, split at 0.5; in single precision the bar ends just
// above 1 after 20 steps, which ends the second loop.
Routine SplashScene::LoadingProgress() {
  while (myProgress < 0.5f) {
    myProgress += kStep;
    ShowProgress();
    co_await WaitForSeconds{kStepSeconds};
  }
  while (myProgress <= 1.0f) {
    myProgress += kStep;
    ShowProgress();
    co_await WaitForSeconds{kStepSeconds};
  }
  SceneManager::LoadScene(sceneToLoad);
}
