#include "platform/frontend/AudioDevice.h"

#include <string>

#include "platform/core/Log.h"

AudioDevice::~AudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no sound: ") + SDL_GetError() + "; the game runs silent");
    return false;
  }
  // Asking a machine with no sound card for its default device makes the
  // sound library print a page of errors; the device list answers quietly.
  if (SDL_GetNumAudioDevices(0) == 0) {
    Log::Warning("no sound device on this machine; the game runs silent");
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;  // about 23 ms: short enough for a click to feel immediate
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    Log::Warning(std::string("no sound device: ") + SDL_GetError() + "; the game runs silent");
    return false;
  }
  Log::Info(std::string("sound through ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::WithMixer(const std::function<void(Mixer&)>& change) {
  if (!device_) return;  // silent: nothing would ever play the voices out
  SDL_LockAudioDevice(device_);
  change(mixer_);
  SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  device->mixer_.Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}
