/*
 * Keeps one source's playback state and never calls the device itself. Play, Stop, Pause and
 * SetTime change that state, and Advance moves it on each frame. Voice copies it out for the audio
 * system, which turns the differences into device orders.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Setting("clip", &AudioSource::clip)
      .Setting("playOnAwake", &AudioSource::playOnAwake)
      .Setting("loop", &AudioSource::loop)
      .Setting("volume", &AudioSource::volume)
      .Setting("mute", &AudioSource::mute)
      .Setting("pitch", &AudioSource::pitch)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause);
}

SPINNER_REGISTER_COMPONENT(AudioSource)

void AudioSource::Awake() {
  if (auto* audio = Engine::Get().GetSystem<AudioSystem>()) audio->Add(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource: cannot play the switched-off source " + gameObject()->Path());
    return;
  }
  playingClip_ = clip;
  time_ = 0;
  playing_ = true;
  paused_ = false;
  startFrame_ = Time::frameCount;
  ++startCount_;
}

void AudioSource::Stop() {
  // The device hears of this at the next sync, which finds the voice gone.
  playing_ = paused_ = false;
  time_ = 0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
  // A sounding clip sets the limit even if clip was reassigned; without a clip the position clamps
  // to 0.
  const AudioClipRef& c = playing_ ? playingClip_ : clip;
  const float end = c ? c->length() : 0.f;
  time_ = std::clamp(seconds, 0.f, end);
  ++startCount_;
}

float AudioSource::audibleVolume() const {
  if (mute) return 0;
  return Clamp01(volume) * Clamp01(AudioListener::volume);
}

void AudioSource::Advance(float seconds) {
  if (!playing_ || paused_) return;
  if (startFrame_ == Time::frameCount) return;
  time_ += seconds * std::clamp(pitch, 0.f, 3.f);
  const float end = playingClip_->length();
  if (time_ < end) return;
  // A clip of zero length stops even when looping, as fmod by zero gives NaN.
  if (loop && end > 0) {
    // Keeps the overshoot: 1.6 s into a 1.5 s clip goes on at 0.1 s, with no new start sent.
    time_ = std::fmod(time_, end);
  } else {
    Stop();
  }
}

AudioVoice AudioSource::Voice() const {
  AudioVoice v;
  v.id = voiceId_;
  v.clip = playingClip_;
  v.position = time_;
  v.volume = audibleVolume();
  v.mute = mute;
  v.loop = loop;
  // Same limits as in Advance, so device and position run at one speed.
  v.pitch = std::clamp(pitch, 0.f, 3.f);
  v.paused = paused_;
  return v;
}
