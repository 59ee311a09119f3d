// Fits the main camera to the screen's shape: picks its orthographic size from
// the width-to-height ratio (rounded to two decimals) when the scene starts,
// shifts it on narrow and portrait screens, and on very wide screens (2:1 and
// wider) moves chosen objects to alternative places and either keeps the
// picture at 16:9 or shows a black frame.
//
// Upright screens (narrower than 1:1) in a scene that names what it frames
// (uprightWidth) get a camera centred on uprightFocus and sized so that
// uprightWidth world units fill the width (and never less height shows than
// the table's largest size, so a nearly square one keeps room above and
// below): the table's size and shift were made for landscape screens and
// cut a centred picture on an upright one.
// Scenes that name nothing keep the table there too.
//
// A desktop window can change shape while a scene runs; the fit is then made
// again from the scene's own values, as if the scene had started at the new size.
#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/world/CameraFit.h"

class Camera;

class MultiRez : public Component, public CameraFit {
  SPINNER_COMPONENT(MultiRez)

 public:
  Handle<CanvasScaler> canvasObj1;     // very wide screens: its width/height matching is set; may be empty
  bool notstreach = false;             // very wide screens: false keeps the picture 16:9; true shows blackLayer
  ObjectRef blackLayer;                // the frame shown on very wide screens with notstreach; may be empty
  std::vector<ObjectRef> listofscrol;  // objects that move on very wide screens
  std::vector<Vec2> listofpos;         // their local positions there (interface units), in the same order
  ObjectRef uprightFocus;              // upright screens: the camera centres on it; empty: where the scene put it
  float uprightWidth = 0;              // upright screens: world units that must show across the width; 0: the table

  static constexpr float kVeryWideAspect = 1.7777778f;  // 16:9 kept on very wide screens
  static constexpr float kVeryWideSize = 3.6f;           // the camera's size then
  static constexpr Vec3 kNarrowCameraPosition{0.65f, 0, -10};
  static constexpr float kNarrowSize = 4.7f;             // the table's largest

  // Width over height rounded to two decimals, halves to the even neighbour;
  // none for a screen without a size.
  static std::optional<double> RoundedRatio(int width, int height);
  // Narrower than 1:1 after rounding: a phone held upright.
  static bool IsUpright(int width, int height);
  // The size for a rounded ratio; none for very wide screens (1.9 and above).
  static std::optional<float> SizeForRatio(double ratio);
  // The size that shows `shownWidth` world units across an upright screen,
  // at least kNarrowSize; none for a screen that is not upright or has no
  // size, or no width to show.
  static std::optional<float> UprightSize(float shownWidth, int width, int height);

  // The size Start gives the camera on a screen of this size.
  std::optional<float> FittedSize(Vec2 screen) const override;

  void Start() override;
  void Update() override;

 private:
  // What the scene set before the first fit, put back before each new one.
  struct SceneState {
    float orthographicSize = 5;
    Vec3 cameraPosition;
    float canvasMatch = 0;
    std::vector<Vec3> positions;
    bool blackLayerActive = false;
  };

  void Fit(int width, int height);
  void Remember(Camera& camera);
  void Restore(Camera& camera);
  void FitVeryWide(Camera& camera);
  void FitUpright(Camera& camera, bool mayMove);
  void MoveCamera(Camera& camera, Vec3 to);

  Handle<Camera> camera_;
  std::optional<SceneState> scene_;
  std::optional<Vec3> cameraPutAt_;  // where this component last moved the camera
  bool aspectForced_ = false;
  bool blackLayerShown_ = false;
  bool objectsMoved_ = false;
  int fittedWidth_ = -1, fittedHeight_ = -1;
};
