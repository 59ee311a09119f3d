/*
 * Mixes the active voices into interleaved 16-bit stereo, adding them up as floats in a scratch
 * buffer before limiting and converting the sum. Start, Change and Stop edit the voice list that
 * Mix walks, so they must not run at the same time as it. Changed settings take effect at the next
 * block, where the volume is ramped to avoid a jump.
 */
#include "platform/frontend/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {

// Above the knee the sum bends smoothly towards full scale, so several loud
// voices together never clip harshly; below it the sound is untouched.
float SoftLimit(float s) {
  constexpr float kKnee = 0.9f;
  const float magnitude = std::fabs(s);
  if (magnitude <= kKnee) return s;
  // A sum of 1.0 is one knee-width over, so it becomes 0.9 + 0.1 * tanh(1), about 0.976. The curve
  // meets the straight part at 0.9 with the same slope.
  const float bent = kKnee + (1 - kKnee) * std::tanh((magnitude - kKnee) / (1 - kKnee));
  return s < 0 ? -bent : bent;
}

bool Playable(const std::shared_ptr<const PcmClip>& clip) {
  return clip && clip->channels >= 1 && clip->sampleRate > 0 &&
         clip->samples.size() >= size_t(clip->channels);
}

}  // namespace

void Mixer::Start(uint64_t id, std::shared_ptr<const PcmClip> clip, double seconds, MixSettings settings) {
  // Runs before the clip is checked, so an unplayable clip still ends the old voice, and an id
  // never has two voices.
  Stop(id);
  if (!Playable(clip)) return;
  Voice v;
  v.id = id;
  // The position counts clip frames, not output frames or seconds. It is computed before the clip
  // pointer is moved away on the next line.
  v.position = std::max(0.0, seconds) * clip->sampleRate;
  v.clip = std::move(clip);
  v.settings = settings;
  v.gain = settings.volume;
  voices_.push_back(std::move(v));
}

void Mixer::Change(uint64_t id, MixSettings settings) {
  if (Voice* v = Find(id)) v->settings = settings;
}

void Mixer::Stop(uint64_t id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool Mixer::IsPlaying(uint64_t id) const {
  for (const auto& v : voices_)
    if (v.id == id) return !v.done;
  return false;
}

Mixer::Voice* Mixer::Find(uint64_t id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void Mixer::Mix(int16_t* out, int frames) {
  scratch_.assign(static_cast<size_t>(frames) * 2, 0.f);
  for (auto& v : voices_)
    if (!v.done) MixVoice(v, frames);
  // Finished voices are removed only after the loop, since erasing inside it would invalidate the
  // iteration.
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
  for (size_t i = 0; i < scratch_.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(SoftLimit(scratch_[i]) * 32768.f), -32768L, 32767L));
}

// Nearest-sample playback at the clip's rate times the pitch; the game's
// clips are made at the device rate, so the step is normally exactly one.
void Mixer::MixVoice(Voice& v, int frames) {
  const float target = std::clamp(v.settings.volume, 0.f, 1.f);
  if (v.settings.paused) {
    // A paused voice keeps its position and takes the new volume at once, so it resumes without a
    // ramp from an outdated gain.
    v.gain = target;
    return;
  }
  const PcmClip& clip = *v.clip;
  const size_t channels = static_cast<size_t>(clip.channels);
  const size_t clipFrames = clip.samples.size() / channels;
  // A 22050 Hz clip on a 44100 Hz output steps by 0.5, playing each frame twice at pitch 1. Pitch
  // 0 holds the voice on one frame.
  const double step = double(clip.sampleRate) / outputRate_ * std::clamp(v.settings.pitch, 0.f, 3.f);
  const float ramp = frames > 0 ? (target - v.gain) / float(frames) : 0.f;
  for (int f = 0; f < frames; ++f) {
    size_t at = static_cast<size_t>(v.position);
    if (at >= clipFrames) {
      if (!v.settings.loop) return void(v.done = true);
      // Keeps the fraction past the end, so a loop does not drift: 100.5 in a 100-frame clip
      // continues at 0.5.
      v.position = std::fmod(v.position, double(clipFrames));
      at = std::min(clipFrames - 1, static_cast<size_t>(v.position));
    }
    v.gain += ramp;
    const float gain = v.gain / 32768.f;
    const int16_t* s = &clip.samples[at * channels];
    scratch_[size_t(f) * 2] += s[0] * gain;
    scratch_[size_t(f) * 2 + 1] += (channels > 1 ? s[1] : s[0]) * gain;
    v.position += step;
  }
  // Lands exactly on the target, dropping the rounding error of the repeated additions.
  v.gain = target;
}
