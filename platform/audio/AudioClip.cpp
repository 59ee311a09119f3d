#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
std::map<std::string, AudioClipRef>& cache() {
  static std::map<std::string, AudioClipRef> c;
  return c;
}
}  // namespace

SPINNER_STATIC_RESET(AudioClipCache, [] { cache().clear(); })

AudioClipRef AudioClip::Named(const std::string& name) {
  if (auto it = cache().find(name); it != cache().end()) return it->second;
  const auto known = Synth::Names();
  if (std::find(known.begin(), known.end(), name) == known.end()) {
    Log::Warning("AudioClip: no sound named \"" + name + "\"");
    return nullptr;
  }
  AudioClipRef clip = FromPcm(name, Synth::Make(name));
  cache()[name] = clip;
  return clip;
}

AudioClipRef AudioClip::FromPcm(std::string name, PcmClip pcm) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->pcm = std::move(pcm);
  return clip;
}
