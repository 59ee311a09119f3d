// A sound the game can play: its name and its 16-bit PCM samples. The game's
// sounds are synthesised (Synth), so a clip is asked for by name and made once
// per name; scene data names clips the same way ("clip": "coin").
#pragma once
#include <memory>
#include <string>

#include "platform/audio/Synth.h"

struct AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

struct AudioClip {
  std::string name;
  PcmClip pcm;

  float length() const { return pcm.Seconds(); }

  // The synthesised clip `name`, cached per name; none (and a warning) for a name Synth does not know.
  static AudioClipRef Named(const std::string& name);
  // A clip made of samples the caller supplies (not cached).
  static AudioClipRef FromPcm(std::string name, PcmClip pcm);
};
