// Progress-bar loader of the older scene set: shows currentProgress until it
// reaches 1, waits for loadingFinished, then loads "MainMenu" in the background.
#pragma once
#include <memory>

#include "platform/core/Component.h"

class AsyncLoad;

class Preload : public Component {
  SPINNER_COMPONENT(Preload)

 public:
  ObjectRef progressBar;  // the object "ProgressBar" with its image
  std::shared_ptr<AsyncLoad> progress;
  static inline float currentProgress = 0;
  static inline bool loadingFinished = false;

  Routine LoadScene();

  void Start() override;
};
