// The boot scene: counts this application start, fills the progress bar in
// about one second and loads the main scene.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Image.h"

class SplashScene : public Component {
  SPINNER_COMPONENT(SplashScene)

 public:
  static constexpr float kStep = 0.05f;
  static constexpr float kStepSeconds = 0.05f;

  int appStartedNumber = 0;
  Handle<Image> progressBar;  // the image of the object "ProgressBar"
  float myProgress = 0;
  std::string sceneToLoad;
  // Set once the privacy dialog has been presented in this run; not stored.
  SPINNER_CLASS_WIDE(bool, pp_flag, false);

  Routine LoadingProgress();

  void Start() override;

 private:
  void CountStart();
  void ShowProgress();
};
