#include "platform/audio/AudioSystem.h"

#include <set>

#include "platform/audio/AudioSource.h"

SPINNER_ENGINE_SYSTEM(AudioSystem, 40)

AudioSystem::~AudioSystem() { StopAll(); }

void AudioSystem::SetOutput(AudioOutput* output) {
  if (output == output_) return;
  StopAll();
  output_ = output;
}

void AudioSystem::Add(AudioSource& source) {
  source.voiceId_ = ++nextVoiceId_;
  sources_.emplace_back(&source);
}

// The device hears of this frame's changes before the positions move on, so
// a source started this frame starts at its beginning. A clip that runs out
// is told to stop in the following frame; by then the device has finished it.
void AudioSystem::Animate(float /*dt*/, float unscaledDt) {
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
  if (output_) Sync();
  for (auto& h : sources_)
    if (AudioSource* s = h.Get()) s->Advance(unscaledDt);
}

std::vector<AudioVoice> AudioSystem::Voices() const {
  std::vector<AudioVoice> out;
  for (auto& h : sources_)
    if (AudioSource* s = h.Get(); s && (s->isPlaying() || s->isPaused())) out.push_back(s->Voice());
  return out;
}

void AudioSystem::Sync() {
  std::set<uint64_t> sounding;
  for (auto& h : sources_) {
    AudioSource* s = h.Get();
    if (!s || !(s->isPlaying() || s->isPaused())) continue;
    AudioVoice voice = s->Voice();
    sounding.insert(voice.id);
    auto it = sent_.find(voice.id);
    if (it == sent_.end() || it->second.startCount != s->startCount()) {
      output_->Start(voice);
    } else if (!voice.SameSettings(it->second.voice)) {
      output_->Change(voice);
    } else {
      continue;
    }
    sent_[voice.id] = {s->startCount(), voice};
  }
  for (auto it = sent_.begin(); it != sent_.end();) {
    if (sounding.count(it->first)) {
      ++it;
      continue;
    }
    output_->Stop(it->first);
    it = sent_.erase(it);
  }
}

void AudioSystem::StopAll() {
  if (output_)
    for (auto& [id, sent] : sent_) output_->Stop(id);
  sent_.clear();
}
