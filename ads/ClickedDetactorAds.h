// A click on a 2D object by touch: exactly one touch on the screen, begun
// this frame, over this object's box collider (seen through the main
// camera). A click sends `SendMessageToTraget` to `TragetObject` and plays
// `audio`. A second finger, or a touch that slides onto the object, is no click.
#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class ClickedDetactorAds : public Component {
  SPINNER_COMPONENT(ClickedDetactorAds)

 public:
  ObjectRef TragetObject;           // receives the click message; may be empty
  std::string SendMessageToTraget;  // the name of the message sent on a click
  Handle<AudioSource> audio;        // played on a click; may be empty

  // What a click does: the message, then the sound. Also the "Click" operation,
  // for a key that stands for the click.
  void Click();

  void OnEnable() override;
  void Update() override;

 private:
  bool TouchedThisFrame() const;
};
