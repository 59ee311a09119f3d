// A small software mixer: the clips that are playing, each with its volume
// and loop flag, summed into 16-bit stereo at the device's rate. The main
// thread starts, changes and stops voices; the audio thread calls Mix. The
// caller serialises the two (the audio device's lock).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Synth.h"

class Mixer {
 public:
  explicit Mixer(int outputRate = 44100) : outputRate_(outputRate) {}

  // Starts a clip; returns the voice's id (never 0).
  int Play(std::shared_ptr<const PcmClip> clip, float volume, bool loop);
  void Stop(int voice);
  void StopAll();
  void SetVolume(int voice, float volume);
  void SetLoop(int voice, bool loop);
  // False once the voice ended (a clip that does not loop ran out) or was stopped.
  bool IsPlaying(int voice) const;
  // Scales every voice: the listener's volume.
  void SetMasterVolume(float volume) { master_ = volume; }
  size_t voiceCount() const { return voices_.size(); }

  // Fills `frames` stereo frames of `out`; silence where nothing plays.
  void Mix(int16_t* out, int frames);

 private:
  struct Voice {
    int id = 0;
    std::shared_ptr<const PcmClip> clip;
    double position = 0;  // in the clip's frames
    float volume = 1;
    bool loop = false;
    bool done = false;
  };
  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  void MixVoice(Voice& v, std::vector<float>& acc, int frames);

  int outputRate_;
  float master_ = 1;
  int nextId_ = 1;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
};
