// Feeds the older loading scene's Preload: it prepares the scene Preload is
// about to load ("MainMenu": its file read and parsed, the stages of a
// background load that is never activated) and reports the progress in
// Preload::currentProgress, at most as fast as `minimumSeconds` allows so the
// bar is seen to fill. Once the scene is ready and the time is up it gives
// Preload::loadingFinished. A scene that cannot be prepared is logged, and
// Preload then stays where it is, as it does with no feed at all.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"

class AsyncLoad;

class PreloadProgress : public Component {
  SPINNER_COMPONENT(PreloadProgress)

 public:
  std::string sceneName = "MainMenu";  // the scene prepared, by its name in the scene list
  float minimumSeconds = 1.5f;         // seconds: the shortest time the bar takes to fill

  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<AsyncLoad> preparation_;
  float elapsed_ = 0;
};
