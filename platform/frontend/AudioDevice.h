// The sound card: an SDL audio device at 44100 Hz, 16-bit stereo, fed by the
// mixer from SDL's audio thread. Without a device (a machine with no sound,
// a virtual display) it says so once and every call does nothing.
#pragma once
#include <SDL.h>

#include <functional>

#include "platform/frontend/Mixer.h"

class AudioDevice {
 public:
  static constexpr int kRate = 44100;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False when there is no device; the game then runs silent.
  bool Open();
  bool isOpen() const { return device_ != 0; }

  // Runs `change` on the mixer while the audio thread is held off; nothing
  // without a device.
  void WithMixer(const std::function<void(Mixer&)>& change);

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  SDL_AudioDeviceID device_ = 0;
  Mixer mixer_{kRate};
};
