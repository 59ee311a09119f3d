// The audio model's device hook in a window: every order of the audio
// system (start, change, stop a voice) goes to the sound card's mixer.
#pragma once
#include "platform/audio/AudioOutput.h"
#include "platform/frontend/AudioDevice.h"

class DeviceAudioOutput : public AudioOutput {
 public:
  explicit DeviceAudioOutput(AudioDevice& device) : device_(device) {}

  void Start(const AudioVoice& voice) override;
  void Change(const AudioVoice& voice) override;
  void Stop(uint64_t id) override;

  static MixSettings SettingsOf(const AudioVoice& voice);

 private:
  AudioDevice& device_;
};
