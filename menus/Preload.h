// Progress-bar loader of the older scene set: shows currentProgress until it
// reaches 1, waits for loadingFinished, then loads "MainMenu" in the background.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Image.h"

class AsyncLoad;

class Preload : public Component {
  SPINNER_COMPONENT(Preload)

 public:
  Handle<Image> progressBar;  // the image of the object "ProgressBar"
  std::shared_ptr<AsyncLoad> progress;
  SPINNER_CLASS_WIDE(float, currentProgress, 0);
  SPINNER_CLASS_WIDE(bool, loadingFinished, false);

  Routine LoadScene();

  void Start() override;
};
