/*
 * Decides once, on waking, whether the display's object stays: without the launch option it is
 * removed, and with it KeepAliveOnce must accept the object before the log line is written.
 */
#include "fx/FpsCounterOption.h"

#include "platform/app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"

SPINNER_REGISTER_COMPONENT(FpsCounterOption)

void FpsCounterOption::Reflect(TypeBuilder<FpsCounterOption>&) {}

void FpsCounterOption::Awake() {
  if (!LaunchOptions::Current().fpsCounter) {
    gameObject()->SetActive(false);  // not even drawn until it is gone
    Destroy(gameObject());
    return;
  }
  if (!KeepAliveOnce(*this)) return;
  Log::Info("frame-rate display on");
}
