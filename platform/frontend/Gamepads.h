// The gamepads, through SDL's game controller interface: each is opened when
// it is plugged in (before the start or at any moment after) and closed when
// it is pulled out. Their buttons reach the input model as the game's keys
// (A, Start, the d-pad; B is the back key), the left stick as the d-pad's
// four directions, and they rumble for the vibration service. Several pads
// are one: a direction is held while any pad holds it.
#pragma once
#include <SDL.h>

#include <array>
#include <map>

#include "platform/device/Vibration.h"

class Gamepads : public VibrationDevice {
 public:
  // How far the stick must lean (0..1) to press a direction, and how far it
  // must come back to release it: between the two it keeps what it had, so
  // that a stick held near the edge does not flicker.
  static constexpr float kPress = 0.5f;
  static constexpr float kRelease = 0.3f;

  Gamepads() = default;
  ~Gamepads() override;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // A game controller's event: true when it was one.
  bool Handle(const SDL_Event& event);
  // Every pad that is plugged in rumbles.
  void Vibrate(const VibrationPulse& pulse) override;
  int connected() const { return int(pads_.size()); }

 private:
  enum Direction { Left, Right, Up, Down, kDirections };
  struct Pad {
    SDL_GameController* controller = nullptr;  // null for a pad seen only by its events
    std::array<bool, kDirections> dpad{}, stick{};
    bool a = false, start = false, back = false;
  };

  void Plug(int deviceIndex);
  void Unplug(SDL_JoystickID id);
  void Button(const SDL_ControllerButtonEvent& event);
  void Axis(const SDL_ControllerAxisEvent& event);
  // Tells the input model what changed, all pads taken together.
  void Publish();

  std::map<SDL_JoystickID, Pad> pads_;
  std::array<bool, kDirections> directions_{};
  bool a_ = false, start_ = false, back_ = false;
};
