// A component that sets its camera's size as the scene starts, fitting it to
// the screen's shape, say. The art forecast asks it ahead which size it will
// choose, so that a scene's art is prepared at the size it is drawn, not at
// the size its file names. It is asked on the forecast's worker thread, of a
// copy made from its scene-file description alone (its settings read, the
// objects they name left unresolved): it answers from its own settings.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "platform/core/Math.h"

struct TypeInfo;

class CameraFit {
 public:
  // The orthographic size it gives its camera on a screen of this size; none
  // when it leaves the size as the scene has it.
  virtual std::optional<float> FittedSize(Vec2 screen) const = 0;

  // Makes a component type known as a fit: once per type, as the program starts.
  static void Register(const TypeInfo& type);
  // The size the first fit among `components` (a camera object's, as its
  // scene file has them) gives the camera on a screen of this size; none
  // without a fit there, or when it leaves the size alone.
  static std::optional<float> Forecast(const nlohmann::json& components, Vec2 screen);

 protected:
  ~CameraFit() = default;
};
