// A small software mixer: the clips that are playing, each with its volume,
// loop, speed and pause, summed into 16-bit stereo at the device's rate.
// Voices are named by the caller's ids. The main thread starts, changes and
// stops voices; the audio thread calls Mix; the caller serialises the two
// (the audio device's lock).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Synth.h"

struct MixSettings {
  float volume = 1;  // 0..1
  bool loop = false;
  float pitch = 1;   // playback speed
  bool paused = false;
};

class Mixer {
 public:
  explicit Mixer(int outputRate = 44100) : outputRate_(outputRate) {}

  // Plays `clip` from `seconds` in; replaces a voice with the same id.
  void Start(uint64_t id, std::shared_ptr<const PcmClip> clip, double seconds, MixSettings settings);
  void Change(uint64_t id, MixSettings settings);
  void Stop(uint64_t id);
  void StopAll() { voices_.clear(); }
  // False once the voice ended (a clip that does not loop ran out) or was stopped.
  bool IsPlaying(uint64_t id) const;
  size_t voiceCount() const { return voices_.size(); }

  // Fills `frames` stereo frames of `out`; silence where nothing plays.
  void Mix(int16_t* out, int frames);

 private:
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const PcmClip> clip;
    double position = 0;  // in the clip's frames
    MixSettings settings;
    float gain = 0;  // the volume heard now: follows settings.volume over one buffer, so changes never click
    bool done = false;
  };
  Voice* Find(uint64_t id);
  void MixVoice(Voice& v, int frames);

  int outputRate_;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
};
