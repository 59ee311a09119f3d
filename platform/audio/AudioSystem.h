// Moves every audio source on once a frame with unscaled time, after the
// animators, and tells the device (if one is attached) what to start, change
// and stop. Sources join when they are created and leave when destroyed.
#pragma once
#include <map>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  ~AudioSystem() override;

  // The device to drive, or none. The old device's voices are stopped and the
  // new one is given every source that is playing. The device must outlive
  // the engine or be detached (SetOutput(nullptr)) before it goes.
  void SetOutput(AudioOutput* output);
  AudioOutput* output() const { return output_; }

  void Add(AudioSource& source);
  void Animate(float dt, float unscaledDt) override;

  // What is sounding now (paused voices included).
  std::vector<AudioVoice> Voices() const;

 private:
  struct Sent {
    uint64_t startCount = 0;
    AudioVoice voice;
  };
  void Sync();
  void StopAll();

  std::vector<Handle<AudioSource>> sources_;
  std::map<uint64_t, Sent> sent_;  // by voice id: what the device was last told
  AudioOutput* output_ = nullptr;
  uint64_t nextVoiceId_ = 0;
};
