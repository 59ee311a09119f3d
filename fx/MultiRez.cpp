/*
 * Chooses a camera size and a layout for the screen's shape, and does so again when the width or
 * height changes. Start and Update both lead to Fit, which records the scene's values the first
 * time it has a camera and a ratio, and puts them back before each later fit, so that fits do not
 * build on one another. It then takes one of three ways: upright, table or very wide. The flags
 * and cameraPutAt_ note which changes a fit made, for Restore to undo before the next.
 */
#include "fx/MultiRez.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/SettingCodec.h"
#include "platform/world/Camera.h"
#include "platform/world/CameraFit.h"

SPINNER_REGISTER_COMPONENT(MultiRez)

namespace {
// The comma expression makes the registration a side effect of initialising this constant, whose
// own value is just true.
const bool kFitRegistered = (CameraFit::Register(MultiRez::StaticType()), true);
}  // namespace

void MultiRez::Reflect(TypeBuilder<MultiRez>& t) {
  t.Setting("canvasObj1", &MultiRez::canvasObj1)
      .Setting("notstreach", &MultiRez::notstreach)
      .Setting("blackLayer", &MultiRez::blackLayer)
      .Setting("listofscrol", &MultiRez::listofscrol)
      .Setting("listofpos", &MultiRez::listofpos)
      .Setting("uprightFocus", &MultiRez::uprightFocus)
      .Setting("uprightWidth", &MultiRez::uprightWidth);
}

std::optional<double> MultiRez::RoundedRatio(int width, int height) {
  // A minimised window has no shape to fit.
  if (width <= 0 || height <= 0) return std::nullopt;
  const double ratio = double(float(width) / float(height));
  // nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
  // the caller's is put back afterwards.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);  // halves to the even neighbour
  const double rounded = std::nearbyint(ratio * 100) / 100;
  std::fesetround(mode);
  return rounded;
}

// The limits expect a ratio already rounded to two decimals: 1920 by 1080 comes in as 1.78 and
// gets 3.6. The limits 1.5 and 1.6 belong to the row they close, so 3:2 gets 4.2, while the others
// belong to the next row.
std::optional<float> MultiRez::SizeForRatio(double r) {
  if (r < 1.4) return kNarrowSize;
  if (r <= 1.5) return 4.2f;
  if (r <= 1.6) return 4.0f;
  if (r < 1.7) return 3.8f;
  if (r < 1.8) return 3.6f;
  if (r < 1.9) return 3.5f;
  return std::nullopt;
}

// The rounded ratio decides, so 999 by 1000 counts as 1.00 and is not upright.
bool MultiRez::IsUpright(int width, int height) {
  const std::optional<double> ratio = RoundedRatio(width, height);
  return ratio && *ratio < 1;
}

std::optional<float> MultiRez::UprightSize(float shownWidth, int width, int height) {
  if (!IsUpright(width, height) || !(shownWidth > 0)) return std::nullopt;
  // The camera's size is half the height it shows: 6 units across a 1080 by 1920 screen need 3 *
  // 1920 / 1080, about 5.33. A width of 4 would give 3.56 and is raised to kNarrowSize.
  return std::max(shownWidth / 2 * float(height) / float(width), kNarrowSize);
}

// The upright rule goes before the table, which would otherwise answer for every ratio below 1.4.
// An empty result leaves the camera at the size the scene gave it.
std::optional<float> MultiRez::FittedSize(Vec2 screen) const {
  const int width = int(screen.x), height = int(screen.y);
  const std::optional<double> ratio = RoundedRatio(width, height);
  if (!ratio) return std::nullopt;
  if (std::optional<float> size = UprightSize(uprightWidth, width, height)) return size;
  if (std::optional<float> size = SizeForRatio(*ratio)) return size;
  // Very wide: kept at 16:9 with the size for it, or framed at the scene's own size.
  return notstreach ? std::nullopt : std::optional<float>(kVeryWideSize);
}

void MultiRez::Start() {
  camera_.Reset(Camera::main());
  if (!camera_) Log::Warning("MultiRez: no main camera to fit in " + gameObject()->Path());
  Fit(Screen::width, Screen::height);
}

void MultiRez::Update() {
  if (Screen::width != fittedWidth_ || Screen::height != fittedHeight_) Fit(Screen::width, Screen::height);
}

void MultiRez::Fit(int width, int height) {
  // Noted before the early return below, so a screen without a size is not tried again every
  // frame, yet the next real size still differs and brings a new fit.
  fittedWidth_ = width;
  fittedHeight_ = height;
  Camera* camera = camera_.Get();
  const std::optional<double> ratio = RoundedRatio(width, height);
  if (!camera || !ratio) return;
  const bool firstFit = !scene_;
  // Remember has to run before anything below changes the scene. Restore has to run before mayMove
  // is worked out: it returns a camera this component shifted to the scene's position, so that the
  // camera counts as free to move again.
  if (firstFit) Remember(*camera);
  else Restore(*camera);

  // On a later fit, a camera that was moved away (to a panel) is left there.
  const bool mayMove = firstFit || camera->gameObject()->transform.localPosition == scene_->cameraPosition;
  if (const std::optional<float> size = FittedSize({float(width), float(height)})) camera->orthographicSize = *size;
  if (UprightSize(uprightWidth, width, height)) {
    FitUpright(*camera, mayMove);
  } else if (SizeForRatio(*ratio)) {
    // The shift has a tighter limit than the largest size: 5:4 (1.25) gets both, 4:3 (1.33) gets
    // the size alone.
    if (*ratio < 1.3 && mayMove) MoveCamera(*camera, kNarrowCameraPosition);
  } else {
    FitVeryWide(*camera);
  }
}

void MultiRez::FitVeryWide(Camera& camera) {
  if (listofpos.size() < listofscrol.size())
    Log::Error("MultiRez: " + std::to_string(listofscrol.size()) + " objects to move but only " +
               std::to_string(listofpos.size()) + " positions; the rest stay");
  // The shorter list sets the end, and an empty reference is passed over without shifting the
  // pairs after it.
  for (size_t i = 0; i < listofscrol.size() && i < listofpos.size(); ++i)
    if (GameObject* o = listofscrol[i].Get()) o->transform.localPosition = {listofpos[i].x, listofpos[i].y, 0};
  objectsMoved_ = true;
  if (!notstreach) {
    camera.SetAspect(kVeryWideAspect);
    aspectForced_ = true;
  } else if (GameObject* frame = blackLayer.Get()) {
    frame->SetActive(true);
    blackLayerShown_ = true;
  }
  if (canvasObj1) canvasObj1->matchWidthOrHeight = 0.5f;
}

void MultiRez::FitUpright(Camera& camera, bool mayMove) {
  if (!mayMove) return;
  const GameObject* focus = uprightFocus.Get();
  if (!focus) return;
  const Vec3 at = focus->WorldPosition();
  MoveCamera(camera, {at.x, at.y, camera.gameObject()->transform.localPosition.z});
}

void MultiRez::MoveCamera(Camera& camera, Vec3 to) {
  camera.gameObject()->transform.localPosition = to;
  // Lets Restore tell this move from one made by other code.
  cameraPutAt_ = to;
}

void MultiRez::Remember(Camera& camera) {
  SceneState s;
  s.orthographicSize = camera.orthographicSize;
  s.cameraPosition = camera.gameObject()->transform.localPosition;
  if (canvasObj1) s.canvasMatch = canvasObj1->matchWidthOrHeight;
  // Empty references get a place too, so that Restore can match positions to objects by index.
  for (const ObjectRef& o : listofscrol) s.positions.push_back(o ? o->transform.localPosition : Vec3{});
  s.blackLayerActive = blackLayer && blackLayer->activeSelf();
  scene_ = s;
}

// Needs scene_ to be filled, which Fit ensures by calling Remember first. Each flag is cleared
// once its change is undone, so a later fit that leaves that part alone causes no second undo.
void MultiRez::Restore(Camera& camera) {
  const SceneState& s = *scene_;
  camera.orthographicSize = s.orthographicSize;
  // A camera moved since (to a panel) stays where it was put.
  Vec3& at = camera.gameObject()->transform.localPosition;
  if (cameraPutAt_ && at == *cameraPutAt_) at = s.cameraPosition;
  cameraPutAt_.reset();
  if (aspectForced_) camera.ResetAspect();
  aspectForced_ = false;
  if (blackLayerShown_ && blackLayer) blackLayer->SetActive(s.blackLayerActive);
  blackLayerShown_ = false;
  if (objectsMoved_)
    for (size_t i = 0; i < listofscrol.size() && i < s.positions.size(); ++i)
      if (GameObject* o = listofscrol[i].Get()) o->transform.localPosition = s.positions[i];
  objectsMoved_ = false;
  if (canvasObj1) canvasObj1->matchWidthOrHeight = s.canvasMatch;
}
