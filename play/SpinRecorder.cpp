/*
 * Follows the body's speed at each physics step and splits it into spins with a two-state machine
 * in Follow. While a spin lasts, its time, turns and peak go to PersonalRecords, whose Offer calls
 * report whether a record rose; only then is the pop-up's line rebuilt. Start must copy the
 * records before the first step, since ShowWhatFell compares against those copies.
 */
#include "play/SpinRecorder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SettingCodec.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "progress/PersonalRecords.h"
#include "progress/RecordTexts.h"

SPINNER_REGISTER_COMPONENT(SpinRecorder)

namespace {
constexpr float kDegreesPerRevolution = 360;
constexpr float kSecondsPerMinute = 60;
}  // namespace

void SpinRecorder::Reflect(TypeBuilder<SpinRecorder>& t) {
  t.Setting("startSpeed", &SpinRecorder::startSpeed)
      .Setting("restSpeed", &SpinRecorder::restSpeed)
      .Setting("newRecordText", &SpinRecorder::newRecordText);
}

float SpinRecorder::Rpm(float degreesPerSecond) {
  // 360 degrees per second is one turn a second, so 60 RPM.
  return std::fabs(degreesPerSecond) * kSecondsPerMinute / kDegreesPerRevolution;
}

void SpinRecorder::Start() {
  body_.Reset(gameObject()->GetComponent<Rigidbody2D>());
  // A first game has no record to beat: only a record that existed can fall.
  topSpeedAtStart_ = PersonalRecords::topSpeedRpm;
  longestSpinAtStart_ = PersonalRecords::longestSpinSeconds;
  ShowWhatFell();
}

void SpinRecorder::FixedUpdate() {
  if (!body_) return;
  Follow(std::fabs(body_->angularVelocity()), Time::fixedDeltaTime);
}

void SpinRecorder::Follow(float speed, float dt) {
  if (!spinning) {
    // Starting needs more than startSpeed but ending needs less than restSpeed, so a spin slowing
    // through 30 degrees per second is not counted twice.
    if (speed <= startSpeed) return;
    spinning = true;
    spinSeconds = 0;
    spinTopRpm = 0;
    PersonalRecords::CountSpin();
  }
  spinSeconds += dt;
  spinTopRpm = std::max(spinTopRpm, Rpm(speed));
  // At 3600 degrees per second a 0.02 s step adds 72 degrees, or 0.2 of a turn.
  PersonalRecords::AddSpinning(dt, speed * dt / kDegreesPerRevolution);
  const bool faster = PersonalRecords::OfferTopSpeed(static_cast<int>(std::lround(spinTopRpm)));
  // The cast drops the fraction: 12.9 seconds are offered as 12, so the record moves once per full
  // second.
  const bool longer = PersonalRecords::OfferSpinLength(static_cast<int>(spinSeconds));
  if (faster || longer) ShowWhatFell();
  // Tested last, so the slowing step still counts; spinSeconds and spinTopRpm keep their values
  // until the next spin begins.
  if (speed < restSpeed) spinning = false;
}

void SpinRecorder::ShowWhatFell() {
  if (!newRecordText) return;
  const bool faster = topSpeedAtStart_ > 0 && PersonalRecords::topSpeedRpm > topSpeedAtStart_;
  const bool longer = longestSpinAtStart_ > 0 && PersonalRecords::longestSpinSeconds > longestSpinAtStart_;
  std::string line;
  // One line: the pop-up has room for one between the result line and its buttons.
  if (faster && longer)
    line = "New records! Top speed " + RecordTexts::Speed(PersonalRecords::topSpeedRpm) + ", longest spin " +
           RecordTexts::Duration(PersonalRecords::longestSpinSeconds);
  else if (faster) line = "New record! Top speed " + RecordTexts::Speed(PersonalRecords::topSpeedRpm);
  else if (longer) line = "New record! Longest spin " + RecordTexts::Duration(PersonalRecords::longestSpinSeconds);
  // The text itself is compared as well, because shownLine_ starts empty and wording already in
  // the scene would otherwise stay.
  if (line == shownLine_ && newRecordText->text == line) return;
  shownLine_ = line;
  newRecordText->SetText(line);
  newRecordText->gameObject()->SetActive(!line.empty());
}
