// The device side of audio, implemented by a front end that makes sound (the
// desktop one mixes with SDL); headless runs have none. The audio system calls
// it once a frame with what changed, so a device only follows orders:
//   Start  - a source began playing (or jumped): play voice.clip from voice.position;
//            a Start for an id that is already playing replaces it.
//   Change - volume, mute, loop, pitch or pause of a playing voice changed.
//   Stop   - the voice is over (stopped, ended, source switched off or destroyed).
// The voice's clip pointer keeps its samples alive for as long as the device holds it.
#pragma once
#include <cstdint>

#include "platform/audio/AudioClip.h"

struct AudioVoice {
  uint64_t id = 0;       // one per audio source, stable while the source lives
  AudioClipRef clip;     // PCM: clip->pcm()
  double position = 0;   // seconds into the clip
  float volume = 1;      // source volume × listener volume, 0..1; 0 while muted
  bool mute = false;
  bool loop = false;
  float pitch = 1;
  bool paused = false;

  bool SameSettings(const AudioVoice& o) const {
    return volume == o.volume && mute == o.mute && loop == o.loop && pitch == o.pitch && paused == o.paused;
  }
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Start(const AudioVoice& voice) = 0;
  virtual void Change(const AudioVoice& voice) = 0;
  virtual void Stop(uint64_t id) = 0;
};
