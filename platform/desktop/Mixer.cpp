/*
 * Sums the live voices into a float buffer, then limits the sum and converts it to 16-bit stereo.
 * Play adds a voice at its clip's start, each Mix moves it on by the frames produced, and a voice
 * that runs out is marked done and dropped at the end of that same Mix. An id whose voice is gone
 * is simply not found, so late calls with it do nothing.
 */
#include "platform/desktop/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {

// Above the knee the sum bends smoothly towards full scale, so several loud
// voices together never clip harshly; below it the sound is untouched.
float SoftLimit(float s) {
  constexpr float kKnee = 0.9f;
  const float magnitude = std::fabs(s);
  if (magnitude <= kKnee) return s;
  // The curve leaves the knee with slope one, so there is no kink, and it levels off at 1. A sum
  // of 1.0 becomes 0.9 + 0.1 * tanh(1), about 0.976.
  const float bent = kKnee + (1 - kKnee) * std::tanh((magnitude - kKnee) / (1 - kKnee));
  return s < 0 ? -bent : bent;
}

}  // namespace

int Mixer::Play(std::shared_ptr<const PcmClip> clip, float volume, bool loop) {
  Voice v;
  v.id = nextId_++;
  if (nextId_ <= 0) nextId_ = 1;
  v.clip = std::move(clip);
  v.volume = volume;
  v.loop = loop;
  // An unplayable clip still gets an id but is not stored, so IsPlaying answers false at once.
  v.done = !v.clip || v.clip->samples.empty() || v.clip->channels < 1 || v.clip->sampleRate <= 0;
  const int id = v.id;
  if (!v.done) voices_.push_back(std::move(v));
  return id;
}

void Mixer::Stop(int voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::StopAll() { voices_.clear(); }

void Mixer::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

void Mixer::SetLoop(int voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

bool Mixer::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  return v && !v->done;
}

Mixer::Voice* Mixer::Find(int voice) {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::Find(int voice) const { return const_cast<Mixer*>(this)->Find(voice); }

void Mixer::Mix(int16_t* out, int frames) {
  scratch_.assign(static_cast<size_t>(frames) * 2, 0.f);
  for (auto& v : voices_)
    if (!v.done) MixVoice(v, scratch_, frames);
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
  for (size_t i = 0; i < scratch_.size(); ++i) {
    out[i] = static_cast<int16_t>(SoftLimit(scratch_[i]) * 32767.f);
  }
}

// Nearest-sample playback at the clip's own rate; the game's clips are made
// at the device rate, so the step is normally exactly one.
void Mixer::MixVoice(Voice& v, std::vector<float>& acc, int frames) {
  const PcmClip& clip = *v.clip;
  const size_t channels = static_cast<size_t>(clip.channels);
  const size_t clipFrames = clip.samples.size() / channels;
  if (clipFrames == 0) return void(v.done = true);
  // A 22050 Hz clip on a 44100 Hz device steps by 0.5, so each of its frames is used twice.
  const double step = double(clip.sampleRate) / outputRate_;
  const float gain = v.volume * master_ / 32768.f;
  for (int f = 0; f < frames; ++f) {
    size_t at = static_cast<size_t>(v.position);
    if (at >= clipFrames) {
      if (!v.loop) return void(v.done = true);
      // The fraction past the end is kept so that loops stay in time: in a clip of 100 frames,
      // position 100.5 goes on at 0.5.
      v.position = std::fmod(v.position, double(clipFrames));
      at = static_cast<size_t>(v.position);
    }
    const int16_t* s = &clip.samples[at * channels];
    const float left = s[0] * gain;
    const float right = (channels > 1 ? s[1] : s[0]) * gain;
    acc[size_t(f) * 2] += left;
    acc[size_t(f) * 2 + 1] += right;
    v.position += step;
  }
}
