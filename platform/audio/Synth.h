// The game's sounds and music, synthesised at start-up instead of shipped as files.
// Owns the recipes for every named clip (effects, the spinner's loop, two music loops)
// and their 16-bit PCM form; knows nothing of audio devices.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Interleaved 16-bit samples, ready to hand to a mixer or write to a WAV file.
struct PcmClip {
  int sampleRate = 44100;
  int channels = 2;
  std::vector<int16_t> samples;
  bool loopable = false;  // the last frame flows into the first: safe to play on repeat

  float Seconds() const;
};

namespace Synth {

// The clip called `name` (one of Names()); an empty clip and a warning for any other.
PcmClip Make(std::string_view name);

// How long the clip called `name` lasts, exactly as Make(name).Seconds(), without
// making it; 0 for a name Make does not know.
float Seconds(std::string_view name);

// Every name Make knows: "click", "coin", "buy", "equip", "locked", "whirr",
// "music_menu", "music_play".
std::vector<std::string> Names();

// Writes `clip` as a 16-bit PCM WAV file; logs and returns false when it cannot.
bool WriteWav(const PcmClip& clip, const std::string& path);

}  // namespace Synth
