/*
 * Turns the body's angular velocity into a steadied RPM reading and shows it as a number, a bar
 * and a top-speed mark. Start looks up the components on the spinner; each Update then feeds the
 * average, stores its mean in shownRpm and refreshes the display. The bar and the mark share one
 * scale, FullScaleRpm, so they can be compared by eye.
 */
#include "play/SpeedGauge.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SettingCodec.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/RotateSpinner.h"
#include "play/SpinRecorder.h"
#include "progress/RecordTexts.h"

SPINNER_REGISTER_COMPONENT(SpeedGauge)

void SpeedGauge::Reflect(TypeBuilder<SpeedGauge>& t) {
  t.Setting("spinner", &SpeedGauge::spinner)
      .Setting("speedText", &SpeedGauge::speedText)
      .Setting("speedFill", &SpeedGauge::speedFill)
      .Setting("topMark", &SpeedGauge::topMark)
      .Setting("smoothingSeconds", &SpeedGauge::smoothingSeconds);
}

void SpeedGauge::Start() {
  // Replaces the 0.1 s average the member begins with; smoothingSeconds is read here and not
  // again.
  average_ = SpeedAverage(smoothingSeconds);
  if (GameObject* s = spinner.Get()) {
    body_.Reset(s->GetComponent<Rigidbody2D>());
    bound_.Reset(s->GetComponent<RotateSpinner>());
    recorder_.Reset(s->GetComponent<SpinRecorder>());
  }
  ShowSpeed(0);
  ShowTopMark(0);
}

void SpeedGauge::Update() {
  if (!body_) return;
  // Game time: a paused game holds its reading.
  average_.Add(SpinRecorder::Rpm(body_->angularVelocity()), Time::deltaTime);
  shownRpm = static_cast<float>(average_.Mean());
  ShowSpeed(static_cast<int>(std::lround(shownRpm)));
  // The mark follows the unaveraged peak, so it can stand ahead of the bar after a short burst.
  ShowTopMark(recorder_ ? recorder_->spinTopRpm : 0);
}

float SpeedGauge::FullScaleRpm() const {
  // A limit of 4000 degrees per second, also the fallback, is about 667 RPM.
  const float full = SpinRecorder::Rpm(bound_ ? bound_->velocityLimit : 4000);
  // Both callers divide by this, so it must stay above zero.
  return full > 0 ? full : 1;
}

void SpeedGauge::ShowSpeed(int rpm) {
  if (speedFill) speedFill->fillAmount = std::clamp(shownRpm / FullScaleRpm(), 0.f, 1.f);
  // The bar has moved already; the text is rebuilt only when the whole number changes. Starting at
  // -1 lets the first 0 through.
  if (rpm == shownWhole_) return;
  shownWhole_ = rpm;
  if (speedText) speedText->SetText(RecordTexts::Speed(rpm));
}

void SpeedGauge::ShowTopMark(float rpm) {
  GameObject* mark = topMark.Get();
  if (!mark || !mark->rect) return;
  if (mark->activeSelf() != (rpm > 0)) mark->SetActive(rpm > 0);
  const float along = std::clamp(rpm / FullScaleRpm(), 0.f, 1.f);
  mark->rect->anchorMin.x = mark->rect->anchorMax.x = along;
}
