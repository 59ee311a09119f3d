// A sound the game can play: its name and its 16-bit PCM samples. The game's
// sounds are synthesised (Synth), so a clip is asked for by name and made once
// per name; scene data names clips the same way ("clip": "coin").
//
// A named clip knows its length at once but makes its samples only when they
// are first asked for: a run without a sound device (headless) never spends
// the time or the memory, and a window start has them made on a background
// thread (PrepareInBackground) while the boot screen shows, so that neither a
// scene load nor the device waits for the music.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/Synth.h"

struct AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

struct AudioClip {
  std::string name;

  float length() const { return seconds_; }
  // The samples; made here on first use when nothing has made them yet. Any thread.
  const PcmClip& pcm() const;
  bool ready() const { return ready_.load(std::memory_order_acquire); }

  // The synthesised clip `name`, cached per name; none (and a warning) for a name Synth does not know.
  static AudioClipRef Named(const std::string& name);
  // A clip made of samples the caller supplies (not cached).
  static AudioClipRef FromPcm(std::string name, PcmClip pcm);
  // Makes the samples of every named clip on one background thread, effects first.
  static void PrepareInBackground();
  // Without threads (the browser): makes the shortest clip not made yet on
  // the caller's thread, for a frame's spare time; false when all are made.
  static bool PrepareNextHere();

 private:
  float seconds_ = 0;
  mutable std::once_flag made_;
  mutable PcmClip pcm_;
  mutable std::atomic<bool> ready_{false};
};
