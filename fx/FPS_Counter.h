// The frame-rate display: every updateInterval seconds the text on its own
// object shows the average rate of the frames since the last update, with two
// decimals and " FPS", red below 15, yellow below 25, green from 25 up.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

class FPS_Counter : public Component {
  SPINNER_COMPONENT(FPS_Counter)

 public:
  float updateInterval = 0.5f;  // seconds of game time between display updates
  Handle<Text> FPS_Text;        // the text on the component's own object

  static Color ColorFor(double framesPerSecond);

  void Start() override;
  void Update() override;

 private:
  void Show(double framesPerSecond);
  float timeLeft_ = 0;
  double accumulated_ = 0;
  int frames_ = 0;
};
