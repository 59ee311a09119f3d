/*
 * Turns voice orders into mixer calls made through the audio device's WithMixer, with mute folded
 * into the volume.
 */
#include "platform/frontend/DeviceAudioOutput.h"

MixSettings DeviceAudioOutput::SettingsOf(const AudioVoice& voice) {
  return MixSettings{voice.mute ? 0.f : voice.volume, voice.loop, voice.pitch, voice.paused};
}

void DeviceAudioOutput::Start(const AudioVoice& voice) {
  // A voice that has lost its clip must still silence whatever plays under its id; returning alone
  // would leave the old sound running.
  if (!voice.clip) return Stop(voice.id);
  // Shares ownership with the clip, so its samples live while the mixer reads them.
  std::shared_ptr<const PcmClip> pcm(voice.clip, &voice.clip->pcm());
  device_.WithMixer([&](Mixer& m) { m.Start(voice.id, pcm, voice.position, SettingsOf(voice)); });
}

void DeviceAudioOutput::Change(const AudioVoice& voice) {
  device_.WithMixer([&](Mixer& m) { m.Change(voice.id, SettingsOf(voice)); });
}

void DeviceAudioOutput::Stop(uint64_t id) {
  device_.WithMixer([&](Mixer& m) { m.Stop(id); });
}
