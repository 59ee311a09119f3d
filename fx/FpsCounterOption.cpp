#include "fx/FpsCounterOption.h"

#include "platform/app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

SPINNER_REGISTER_COMPONENT(FpsCounterOption)

void FpsCounterOption::Reflect(TypeBuilder<FpsCounterOption>&) {}

bool FpsCounterOption::AnotherKeptAlive() const {
  Scene* kept = Engine::Get().KeptAliveScene();
  if (!kept) return false;
  for (auto& root : kept->roots)
    if (auto* other = root->GetComponentInChildren<FpsCounterOption>(true); other && other != this) return true;
  return false;
}

void FpsCounterOption::Awake() {
  if (!LaunchOptions::Current().fpsCounter || AnotherKeptAlive()) {
    gameObject()->SetActive(false);  // not even drawn until it is gone
    Destroy(gameObject());
    return;
  }
  Log::Info("frame-rate display on");
  DontDestroyOnLoad(gameObject());
}
