#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
std::map<std::string, AudioClipRef>& cache() {
  static std::map<std::string, AudioClipRef> c;
  return c;
}
}  // namespace

SPINNER_STATIC_RESET(AudioClipCache, [] { cache().clear(); })

const PcmClip& AudioClip::pcm() const {
  std::call_once(made_, [this] {
    pcm_ = Synth::Make(name);
    ready_.store(true, std::memory_order_release);
  });
  return pcm_;
}

AudioClipRef AudioClip::Named(const std::string& name) {
  if (auto it = cache().find(name); it != cache().end()) return it->second;
  const auto known = Synth::Names();
  if (std::find(known.begin(), known.end(), name) == known.end()) {
    Log::Warning("AudioClip: no sound named \"" + name + "\"");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->seconds_ = Synth::Seconds(name);
  cache()[name] = clip;
  return clip;
}

AudioClipRef AudioClip::FromPcm(std::string name, PcmClip pcm) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->seconds_ = pcm.Seconds();
  std::call_once(clip->made_, [&] { clip->pcm_ = std::move(pcm); });
  clip->ready_.store(true, std::memory_order_release);
  return clip;
}

namespace {
// The one background worker. Joined when the process ends, before the
// synthesiser's tables go: it stops after the clip it is making.
struct Preparer {
  std::thread worker;
  std::atomic<bool> stop{false};
  ~Preparer() {
    stop = true;
    if (worker.joinable()) worker.join();
  }
};
Preparer& preparer() {
  static Preparer p;
  return p;
}
}  // namespace

bool AudioClip::PrepareNextHere() {
  AudioClipRef next;
  for (const std::string& name : Synth::Names())
    if (AudioClipRef clip = Named(name); clip && !clip->ready() && (!next || clip->length() < next->length()))
      next = clip;
  if (!next) return false;
  next->pcm();
  return true;
}

void AudioClip::PrepareInBackground() {
  Preparer& p = preparer();
  if (p.worker.joinable()) return;  // already under way (or done)
  // The clips are taken here, on the main thread; the worker holds them, so a
  // cache reset cannot pull them from under it.
  std::vector<AudioClipRef> clips;
  for (const std::string& name : Synth::Names())
    if (AudioClipRef clip = Named(name); clip && !clip->ready()) clips.push_back(clip);
  std::stable_sort(clips.begin(), clips.end(),
                   [](const AudioClipRef& a, const AudioClipRef& b) { return a->length() < b->length(); });
  try {
    p.worker = std::thread([&stop = p.stop, clips = std::move(clips)] {
      for (const AudioClipRef& clip : clips)
        if (!stop) clip->pcm();
    });
  } catch (const std::system_error& e) {
    // Each sound is then made on the main thread when it is first played.
    Log::Warning(std::string("sounds are made when first played: no thread to prepare them (") + e.what() + ")");
  }
}
