// Plays one clip at a time. Play() always starts from the beginning. The
// position advances with unscaled time (sound goes on while the game is
// paused) at `pitch` times normal speed; a clip that does not loop stops at
// its end. What is heard is `volume` × the listener's volume, or nothing
// while `mute` is on. Switching the source or its object off stops it; with
// playOnAwake it plays whenever it is switched on.
#pragma once
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
  SPINNER_COMPONENT(AudioSource)
 public:
  AudioClipRef clip;
  bool playOnAwake = true;
  bool loop = false;
  float volume = 1;  // 0..1; values outside are heard as the nearest end
  bool mute = false;
  float pitch = 1;   // playback speed, 0..3; no reverse playback

  // From the start of `clip`; nothing without a clip. A source that is switched off logs and stays silent.
  void Play();
  // Back to the start, silent.
  void Stop();
  // Holds the position; UnPause goes on from it.
  void Pause();
  void UnPause();

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  float time() const { return time_; }
  // Jumps to `seconds` into the clip being played (or about to be).
  void SetTime(float seconds);
  // volume × listener volume, 0 while muted.
  float audibleVolume() const;

  // What a device needs to sound this source now; only meaningful while playing or paused.
  AudioVoice Voice() const;
  // Bumps at every Play and SetTime, so a device can tell a new start from a continuation.
  uint64_t startCount() const { return startCount_; }
  uint64_t voiceId() const { return voiceId_; }

  // Moves the position on by `seconds` of unscaled time; the audio system calls it once a frame.
  void Advance(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;  // hands out the voice id
  AudioClipRef playingClip_;  // the clip of the last Play: changing `clip` takes effect at the next
  float time_ = 0;
  uint64_t startCount_ = 0;
  uint64_t voiceId_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  uint64_t startFrame_ = 0;  // the frame that started it does not move it on
};
