/*
 * Opens and closes SDL controllers as they come and go, and stores the button and stick state of
 * each pad under its joystick instance id. Button, stick and unplug events update that state and
 * then call Publish, which merges all pads and queues a key only where the merged result differs
 * from what was last sent. Vibration goes the other way, out to the pads that have an open
 * controller.
 */
#include "platform/frontend/Gamepads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace {

// Indexed by Direction, so the order here must match that enum.
constexpr KeyCode kDirectionKeys[] = {KeyCode::GamepadLeft, KeyCode::GamepadRight, KeyCode::GamepadUp,
                                      KeyCode::GamepadDown};

// Goes to `held` when `now` differs, telling the input model.
void Follow(bool& held, bool now, KeyCode key) {
  if (held == now) return;
  held = now;
  Input::QueueKey(key, now);
}

// A stick direction with its two thresholds: leaning past kPress presses,
// coming back inside kRelease releases.
bool Leaning(bool was, float lean) {
  // A lean of 0.4 keeps whatever state the direction had: it is too little to press and too much
  // to release.
  return was ? lean > Gamepads::kRelease : lean > Gamepads::kPress;
}

}  // namespace

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
}

bool Gamepads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Plug(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Unplug(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: Button(event.cbutton); return true;
    case SDL_CONTROLLERAXISMOTION: Axis(event.caxis); return true;
    default: return false;
  }
}

void Gamepads::Plug(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("a gamepad was plugged in but cannot be opened: ") + SDL_GetError());
    return;
  }
  // The added event carries a device index, while the later button, axis and removal events carry
  // the instance id, so the map must be keyed by the latter.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Pad& pad = pads_[id];
  // SDL counts its opens of a controller, so closing here gives back only the extra open and
  // leaves the stored handle valid.
  if (pad.controller) {  // already open: SDL reports pads present at the start twice at most
    SDL_GameControllerClose(controller);
    return;
  }
  pad.controller = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("gamepad plugged in: ") + (name ? name : "unnamed"));
}

// A pad pulled out while a button was down lets it go.
void Gamepads::Unplug(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  if (it->second.controller) SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  Log::Info("gamepad pulled out");
  // With the pad gone from the map, its held buttons no longer count in the merge, so keys that no
  // other pad holds are released.
  Publish();
}

void Gamepads::Button(const SDL_ControllerButtonEvent& event) {
  Pad& pad = pads_[event.which];
  const bool down = event.state == SDL_PRESSED;
  switch (event.button) {
    case SDL_CONTROLLER_BUTTON_A: pad.a = down; break;
    case SDL_CONTROLLER_BUTTON_B: pad.back = down; break;
    case SDL_CONTROLLER_BUTTON_START: pad.start = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad.dpad[Left] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad.dpad[Right] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: pad.dpad[Up] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad.dpad[Down] = down; break;
    default: return;
  }
  Publish();
}

void Gamepads::Axis(const SDL_ControllerAxisEvent& event) {
  if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  Pad& pad = pads_[event.which];
  // The axis runs from -32768 to 32767, so full negative lean comes out slightly below -1 and is
  // clamped.
  const float lean = std::clamp(float(event.value) / 32767.f, -1.f, 1.f);
  // SDL's y grows downwards.
  const Direction less = event.axis == SDL_CONTROLLER_AXIS_LEFTX ? Left : Up;
  const Direction more = event.axis == SDL_CONTROLLER_AXIS_LEFTX ? Right : Down;
  // Both opposite directions are updated from every event, so a stick thrown straight from left to
  // right releases Left even if no event near the centre was seen. At -0.6, the first direction
  // sees 0.6 and presses while the other sees -0.6 and lets go.
  pad.stick[less] = Leaning(pad.stick[less], -lean);
  pad.stick[more] = Leaning(pad.stick[more], lean);
  Publish();
}

// The merge is rebuilt from scratch each time, so one pad letting go of A does not release the key
// while another still holds it.
void Gamepads::Publish() {
  bool a = false, start = false, back = false;
  std::array<bool, kDirections> held{};
  for (const auto& [id, pad] : pads_) {
    a = a || pad.a, start = start || pad.start, back = back || pad.back;
    for (int d = 0; d < kDirections; ++d) held[d] = held[d] || pad.dpad[d] || pad.stick[d];
  }
  Follow(a_, a, KeyCode::GamepadA);
  Follow(start_, start, KeyCode::GamepadStart);
  Follow(back_, back, KeyCode::Escape);
  for (int d = 0; d < kDirections; ++d) Follow(directions_[d], held[d], kDirectionKeys[d]);
}

void Gamepads::Vibrate(const VibrationPulse& pulse) {
  // SDL takes motor strength as 0 to 65535, so 0.5 becomes 32768; both motors get the same value.
  // A length of 0.25 seconds becomes 250 ms.
  const Uint16 strength = Uint16(std::lround(std::clamp(pulse.strength, 0.f, 1.f) * 0xFFFF));
  const Uint32 ms = Uint32(std::lround(pulse.seconds * 1000));
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerRumble(pad.controller, strength, strength, ms);
}
