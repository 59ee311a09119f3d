// The orthographic camera that frames the 2D world. Its position and rotation
// about z come from its object's transform; `orthographicSize` is half the
// visible height in world units. Screen points are pixels from the bottom-left
// corner of the screen, with z the distance in front of the camera.
//
// The aspect ratio follows the screen unless it is forced. A forced aspect
// keeps the picture's shape: the camera then fills the largest centred
// rectangle of that shape (`pixelRect`), with bars above and below or at the
// sides, rather than stretching the picture across the whole screen.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Camera : public Component {
  SPINNER_COMPONENT(Camera)

 public:
  float orthographicSize = 5;

  // Width over height of what the camera shows.
  float aspect() const;
  void SetAspect(float widthOverHeight);  // forces it; not above 0 goes back to the screen's
  void ResetAspect();
  bool aspectForced() const { return forcedAspect_ > 0; }

  // Where on the screen the camera draws, in pixels from the bottom-left corner.
  Rect pixelRect() const;

  Vec3 position() const;
  float rotation() const;  // degrees about z

  // Off-rectangle points extend the same mapping; a camera with nothing to
  // show (empty screen, size not above 0) maps everything to its centre.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The first active camera on an object named "Main Camera", or else the
  // first active camera of the loaded scenes; null when there is none.
  static Camera* main();

 private:
  bool CanShow() const;
  float forcedAspect_ = 0;  // 0: the screen's
};
