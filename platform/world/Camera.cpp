/*
 * Maps between screen pixels and the world for an orthographic view, and finds the main camera.
 * Both conversions go through pixelRect, which follows the forced aspect or the whole screen, and
 * use the object's position and rotation. They undo each other's steps, so a change to one needs
 * the matching change in the other.
 */
#include "platform/world/Camera.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/SettingCodec.h"

SPINNER_REGISTER_COMPONENT(Camera)

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Setting("orthographicSize", &Camera::orthographicSize).Setting("aspect", &Camera::forcedAspect_).Op("ResetAspect", &Camera::ResetAspect);
}

namespace {
constexpr const char* kMainCameraName = "Main Camera";

float ScreenAspect() {
  // An empty screen counts as square, which avoids dividing by zero.
  if (Screen::width <= 0 || Screen::height <= 0) return 1;
  return static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
}

Vec2 Turn(Vec2 v, float degrees) {
  float r = degrees * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

float Camera::aspect() const { return aspectForced() ? forcedAspect_ : ScreenAspect(); }

void Camera::SetAspect(float widthOverHeight) {
  // Written as a negated comparison so that NaN is caught too; zero then means following the
  // screen.
  if (!(widthOverHeight > 0) || !std::isfinite(widthOverHeight)) {
    Log::Warning("Camera on " + gameObject()->Path() + ": aspect " + std::to_string(widthOverHeight) +
                 " is not usable; following the screen");
    widthOverHeight = 0;
  }
  forcedAspect_ = widthOverHeight;
}

void Camera::ResetAspect() { forcedAspect_ = 0; }

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(std::max(Screen::width, 0)), h = static_cast<float>(std::max(Screen::height, 0));
  if (!aspectForced() || w <= 0 || h <= 0) return {0, 0, w, h};
  const float a = forcedAspect_;
  // Wider than the screen keeps the full width, otherwise the full height. A 4:3 aspect on 1920 by
  // 1080 gives a width of 1440, starting at x = 240.
  if (a > w / h) {
    const float barred = w / a;  // bars above and below
    return {0, (h - barred) / 2, w, barred};
  }
  const float barred = h * a;  // bars at the sides
  return {(w - barred) / 2, 0, barred, h};
}

Vec3 Camera::position() const { return gameObject()->WorldPosition(); }
float Camera::rotation() const { return gameObject()->WorldRotationZ(); }

bool Camera::CanShow() const {
  Rect r = pixelRect();
  return r.w > 0 && r.h > 0 && orthographicSize > 0 && std::isfinite(orthographicSize);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 eye = position();
  if (!CanShow()) return {eye.x, eye.y, eye.z + screen.z};
  const Rect r = pixelRect();
  // Runs from -1 to 1 across the rectangle, so the centre lands on the camera's position. At size
  // 5 the top edge is 5 units above it, before rotation.
  const float nx = (screen.x - r.x) / r.w * 2 - 1, ny = (screen.y - r.y) / r.h * 2 - 1;
  const Vec2 local{nx * orthographicSize * aspect(), ny * orthographicSize};
  const Vec2 world = eye.xy() + Turn(local, rotation());
  return {world.x, world.y, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 eye = position();
  const Rect r = pixelRect();
  if (!CanShow()) return {r.x + r.w / 2, r.y + r.h / 2, world.z - eye.z};
  // Moves to the camera's origin before turning back; the other order would turn the point about
  // the world's origin.
  const Vec2 local = Turn(world.xy() - eye.xy(), -rotation());
  const float nx = local.x / (orthographicSize * aspect()), ny = local.y / orthographicSize;
  return {r.x + (nx + 1) / 2 * r.w, r.y + (ny + 1) / 2 * r.h, world.z - eye.z};
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Scene* scene : Engine::Get().LoadedScenes())
    for (auto& root : scene->roots)
      for (Camera* c : root->GetComponentsInChildren<Camera>(false)) {
        if (!c->isActiveAndEnabled()) continue;
        // The name wins at once, even over a camera found earlier; the first active one is only
        // the fallback.
        if (c->gameObject()->name == kMainCameraName) return c;
        if (!first) first = c;
      }
  return first;
}
