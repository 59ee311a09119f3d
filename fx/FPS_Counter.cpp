/*
 * Averages the rate of single frames over a stretch of game time and writes the mean on a text.
 * Start finds the text and sets the countdown; Update adds one sample a frame and, once the
 * countdown runs out, passes the mean to Show and begins again from zero.
 */
#include "fx/FPS_Counter.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"
#include "platform/core/Time.h"

SPINNER_REGISTER_COMPONENT(FPS_Counter)

void FPS_Counter::Reflect(TypeBuilder<FPS_Counter>& t) {
  t.Setting("updateInterval", &FPS_Counter::updateInterval);
}

Color FPS_Counter::ColorFor(double framesPerSecond) {
  if (framesPerSecond < 15) return {1, 0, 0, 1};
  if (framesPerSecond < 25) return {1, 0.92f, 0.016f, 1};
  return {0, 1, 0, 1};
}

void FPS_Counter::Start() {
  timeLeft_ = updateInterval;
  FPS_Text.Reset(gameObject()->GetComponent<Text>());
  if (!FPS_Text) Log::Warning("FPS_Counter: " + gameObject()->Path() + " has no text to show the rate on");
}

void FPS_Counter::Update() {
  const float dt = Time::deltaTime;
  // A frame without game time (paused) says nothing about the rate.
  if (dt <= 0) return;
  timeLeft_ -= dt;
  // The frame time is scaled game time, so dividing the time scale by it gives the real rate: at
  // half speed a frame of 0.02 real seconds has dt 0.01, and 0.5 / 0.01 is 50.
  accumulated_ += double(Time::timeScale) / double(dt);
  ++frames_;
  if (timeLeft_ > 0) return;
  // The count was raised just above, so it is at least 1 here.
  Show(accumulated_ / frames_);
  accumulated_ = 0;
  frames_ = 0;
  timeLeft_ = updateInterval;
}

void FPS_Counter::Show(double framesPerSecond) {
  if (!FPS_Text) return;
  // The colour goes by the figure on show, so "15.00" is never red.
  const double shown = std::nearbyint(framesPerSecond * 100) / 100;
  char text[48];
  std::snprintf(text, sizeof text, "%.2f FPS", shown);
  FPS_Text->SetText(text);
  FPS_Text->color = ColorFor(shown);
}
