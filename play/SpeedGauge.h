// The play scene's speed readout: how fast the spinner turns, in revolutions
// per minute, averaged over the last `smoothingSeconds` so that it reads
// steadily; shown as a number and as a bar filled up to the speed bound, with
// a mark at this spin's top speed (SpinRecorder's).
#pragma once
#include "platform/core/Component.h"
#include "play/SpeedAverage.h"

class Image;
class Rigidbody2D;
class RotateSpinner;
class SpinRecorder;
class Text;

class SpeedGauge : public Component {
  SPINNER_COMPONENT(SpeedGauge)

 public:
  // --- Settings ---
  ObjectRef spinner;  // carries the body, RotateSpinner (the bound) and SpinRecorder
  Handle<Text> speedText;         // "412 RPM"
  Handle<Image> speedFill;        // a horizontally filled image: full at the spinner's speed bound
  ObjectRef topMark;              // anchored along the bar; hidden until a spin has been made
  float smoothingSeconds = 0.1f;  // seconds of game time the reading is averaged over

  // --- Working state ---
  float shownRpm = 0;  // the averaged reading, revolutions per minute

  void Start() override;
  void Update() override;

 private:
  float FullScaleRpm() const;
  void ShowSpeed(int rpm);
  void ShowTopMark(float rpm);

  SpeedAverage average_{0.1};
  Handle<Rigidbody2D> body_;
  Handle<RotateSpinner> bound_;
  Handle<SpinRecorder> recorder_;
  int shownWhole_ = -1;
};
