#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <utility>

#include "platform/core/Log.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr float kPeak = 0.891f;  // -1 dBFS: headroom for the mixer and resampling

// ---------------------------------------------------------------- oscillators

// A sine lookup with linear interpolation: the music has too many partials for
// std::sin per sample to start fast. Phase is a 32-bit fraction of a cycle, so
// harmonics are exact integer multiples and wrap for free.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// Taylor series for |x| <= pi, so the table is a compile-time constant.
constexpr double ConstSin(double x) {
  double term = x, sum = x;
  for (int n = 1; n < 24; ++n) {
    term *= -x * x / double((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

constexpr std::array<float, kTableSize + 1> kSineTable = [] {
  std::array<float, kTableSize + 1> t{};
  for (int i = 0; i <= kTableSize; ++i) {
    const double x = 2.0 * kPi * i / kTableSize;
    t[size_t(i)] = float(ConstSin(x > kPi ? x - 2.0 * kPi : x));
  }
  return t;
}();

inline float Sine(uint32_t phase) {
  constexpr int kFracBits = 32 - kTableBits;
  const uint32_t index = phase >> kFracBits;
  const float frac = float(phase & ((1u << kFracBits) - 1)) * (1.0f / float(1u << kFracBits));
  return kSineTable[index] + (kSineTable[index + 1] - kSineTable[index]) * frac;
}

uint32_t PhaseStep(double hz) { return uint32_t(int64_t(hz / kRate * 4294967296.0)); }

// Radians of phase modulation in phase units.
inline uint32_t PhaseOffset(float radians) {
  return uint32_t(int32_t(radians * float(4294967296.0 / (2.0 * kPi))));
}

// Phase of a component that makes exactly `cycles` turns over a loop of `frames`.
inline uint32_t LoopPhase(size_t frame, uint64_t cycles, size_t frames) {
  return uint32_t(((uint64_t(frame) * cycles) % frames) * 4294967296.0 / double(frames));
}

float MidiHz(int midi) { return float(440.0 * std::pow(2.0, (midi - 69) / 12.0)); }

// Seeded per clip, so every start makes the same sounds.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) * (2.0f / 4294967296.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

// Topology-preserving state-variable filter: stable under fast cutoff changes.
class Svf {
 public:
  Svf(float hz, float q) { Tune(hz, q); }
  void Tune(float hz, float q) {
    const float g = float(std::tan(kPi * std::min(hz, kRate * 0.45f) / kRate));
    k_ = 1.0f / q;
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  void Process(float in) {
    const float v3 = in - ic2_;
    band_ = a1_ * ic1_ + a2_ * v3;
    low_ = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * band_ - ic1_;
    ic2_ = 2.0f * low_ - ic2_;
    high_ = in - k_ * band_ - low_;
  }
  float Low() const { return low_; }
  float Band() const { return band_; }
  float High() const { return high_; }

 private:
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0, low_ = 0, band_ = 0, high_ = 0;
};

float OnePoleCoefficient(float hz) { return float(1.0 - std::exp(-2.0 * kPi * hz / kRate)); }

// ------------------------------------------------------------------ envelope

struct Adsr {
  float attack = 0.005f;   // seconds, linear rise
  float decay = 0.3f;      // seconds, time constant of the fall toward sustain
  float sustain = 0.0f;    // level held while the note is down
  float release = 0.1f;    // seconds, smooth fall to exactly zero after the note
};

class Envelope {
 public:
  Envelope(const Adsr& adsr, double holdSeconds)
      : attackFrames_(std::max(1, int(adsr.attack * kRate))),
        holdFrames_(std::max(1, int(holdSeconds * kRate))),
        releaseFrames_(std::max(1, int(adsr.release * kRate))),
        sustain_(adsr.sustain),
        decayMul_(float(std::exp(-1.0 / (std::max(adsr.decay, 1e-4f) * kRate)))) {}

  int TotalFrames() const { return holdFrames_ + releaseFrames_; }

  // Multiplies `count` samples by the envelope's next values and `gain`.
  void Apply(float* samples, int count, float gain) {
    int i = frame_;
    float level = level_, from = releaseFrom_;
    for (int k = 0; k < count; ++k, ++i) {
      if (i < holdFrames_) {
        level = i < attackFrames_ ? float(i) / float(attackFrames_)
                                  : sustain_ + (level - sustain_) * decayMul_;
        from = level;
        samples[k] *= level * gain;
      } else {
        const float left = 1.0f - float(i - holdFrames_) / float(releaseFrames_);
        samples[k] *= left > 0.0f ? from * left * left * gain : 0.0f;
      }
    }
    frame_ = i;
    level_ = level;
    releaseFrom_ = from;
  }

 private:
  int attackFrames_, holdFrames_, releaseFrames_;
  float sustain_, decayMul_;
  int frame_ = 0;
  float level_ = 0.0f, releaseFrom_ = 0.0f;
};

// A percussive shape: quick rise, exponential fall, then a fade to zero.
Adsr Hit(float attack, float decay) { return Adsr{attack, decay, 0.0f, decay * 2.0f}; }
double HitHold(float attack, float decay) { return attack + decay * 3.0; }

// ----------------------------------------------------------------------- mix

// Stereo float frames. A circular mix wraps what rings past its end to the
// start, which is what makes a loop seamless.
struct Mix {
  std::vector<float> left, right;
  bool circular = false;
  size_t Frames() const { return left.size(); }
};

Mix MakeMix(double seconds, bool circular) {
  const size_t frames = size_t(std::lround(seconds * kRate));
  return Mix{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f), circular};
}

std::pair<float, float> PanGains(float pan) {  // pan in [-1, 1], equal power
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
  return {float(std::cos(angle)), float(std::sin(angle))};
}

// Adds what `source.Fill` makes, shaped by `envelope`, from `start` seconds on.
// Sources work in blocks into local memory: writing the mix sample by sample
// would make the compiler reload every oscillator's state after each store.
template <typename Source>
void Render(Mix& mix, double start, Envelope envelope, float gain, float pan, Source& source) {
  const size_t frames = mix.Frames();
  if (frames == 0) return;
  size_t index = size_t(std::max<long>(0, std::lround(start * kRate)));
  if (index >= frames) {
    if (!mix.circular) return;
    index %= frames;
  }
  const auto [gl, gr] = PanGains(pan);
  constexpr int kBlock = 256;
  std::array<float, kBlock> block;
  for (int done = 0, total = envelope.TotalFrames(); done < total; done += kBlock) {
    const int count = std::min(kBlock, total - done);
    source.Fill(block.data(), count);
    envelope.Apply(block.data(), count, gain);
    for (int k = 0; k < count; ++k, ++index) {
      if (index >= frames) {
        if (!mix.circular) return;
        index = 0;
      }
      mix.left[index] += block[size_t(k)] * gl;
      mix.right[index] += block[size_t(k)] * gr;
    }
  }
}

// --------------------------------------------------------------- instruments

// A pitched voice: up to four harmonics, the first phase-modulated by a sine
// (FM gives the bell, piano and pluck colours), then a one-pole low-pass.
struct Timbre {
  Adsr adsr;
  std::array<float, 4> harmonics{1.0f, 0.0f, 0.0f, 0.0f};
  float fmRatio = 1.0f;
  float fmIndex = 0.0f;   // radians at the note's start
  float fmDecay = 0.0f;   // per second
  float cutoff = 8000.0f;
};

struct Note {
  double start;   // seconds
  double length;  // seconds held
  float hz;
  float gain;
  float pan = 0.0f;
};

class ToneSource {
 public:
  ToneSource(float hz, const Timbre& timbre)
      : harmonics_(timbre.harmonics),
        step_(PhaseStep(hz)),
        modStep_(PhaseStep(hz * timbre.fmRatio)),
        index_(timbre.fmIndex),
        fmMul_(float(std::exp(-timbre.fmDecay / kRate))),
        lp_(OnePoleCoefficient(timbre.cutoff)) {
    while (partials_ > 1 && harmonics_[size_t(partials_ - 1)] == 0.0f) --partials_;
  }

  void Fill(float* out, int count) {
    uint32_t phase = phase_, modPhase = modPhase_;
    float index = index_, filtered = filtered_;
    const std::array<float, 4> h = harmonics_;
    for (int k = 0; k < count; ++k) {
      float s = h[0] * Sine(phase + PhaseOffset(index * Sine(modPhase)));
      for (int p = 1; p < partials_; ++p) s += h[size_t(p)] * Sine(phase * uint32_t(p + 1));
      phase += step_;
      modPhase += modStep_;
      index *= fmMul_;
      filtered += lp_ * (s - filtered);
      out[k] = filtered;
    }
    phase_ = phase;
    modPhase_ = modPhase;
    index_ = index;
    filtered_ = filtered;
  }

 private:
  std::array<float, 4> harmonics_;
  int partials_ = 4;
  uint32_t step_, modStep_, phase_ = 0, modPhase_ = 0;
  float index_, fmMul_, lp_, filtered_ = 0.0f;
};

void AddNote(Mix& mix, const Note& note, const Timbre& timbre) {
  ToneSource source(note.hz, timbre);
  Render(mix, note.start, Envelope(timbre.adsr, note.length), note.gain, note.pan, source);
}

// A sine whose pitch falls fast: kicks and thuds.
class ThumpSource {
 public:
  ThumpSource(float fromHz, float toHz)
      : offset_(fromHz - toHz), toHz_(toHz), sweepMul_(float(std::exp(-1.0 / (0.03 * kRate)))) {}
  void Fill(float* out, int count) {
    for (int k = 0; k < count; ++k) {
      out[k] = Sine(phase_);
      phase_ += PhaseStep(toHz_ + offset_);
      offset_ *= sweepMul_;
    }
  }

 private:
  uint32_t phase_ = 0;
  float offset_, toHz_, sweepMul_;
};

void AddThump(Mix& mix, double start, float gain, float fromHz, float toHz, float decay) {
  ThumpSource source(fromHz, toHz);
  Render(mix, start, Envelope(Hit(0.002f, decay), HitHold(0.002f, decay)), gain, 0.0f, source);
}

enum class Band { Low, Mid, High };

// Filtered noise, optionally with its filter gliding to `toHz` over `glide` seconds.
class NoiseSource {
 public:
  NoiseSource(Rng& rng, float hz, float q, Band band, float toHz = 0.0f, float glide = 0.0f)
      : rng_(rng), filter_(hz, q), band_(band), hz_(hz), toHz_(toHz > 0 ? toHz : hz), q_(q),
        glideFrames_(std::max(1.0f, glide * kRate)) {}

  void Fill(float* out, int count) {
    for (int k = 0; k < count; ++k, ++frame_) {
      if (toHz_ != hz_ && frame_ % 32 == 0)
        filter_.Tune(hz_ + (toHz_ - hz_) * std::min(1.0f, float(frame_) / glideFrames_), q_);
      filter_.Process(rng_.Next());
      out[k] = band_ == Band::Low ? filter_.Low() : band_ == Band::Mid ? filter_.Band() : filter_.High();
    }
  }

 private:
  Rng& rng_;
  Svf filter_;
  Band band_;
  float hz_, toHz_, q_, glideFrames_;
  int frame_ = 0;
};

// A burst of filtered noise: hats, shakers, snaps, the grain of a thud.
void AddNoise(Mix& mix, Rng& rng, double start, float gain, float pan, Adsr adsr, double hold,
              float hz, float q, Band band) {
  NoiseSource source(rng, hz, q, band);
  Render(mix, start, Envelope(adsr, hold), gain, pan, source);
}

// ------------------------------------------------------------------- effects

// Gentle one-pole low-pass over the whole mix. A circular mix first runs over its
// own tail so that the filter enters the start in the state the end leaves it.
void LowPass(Mix& mix, float hz) {
  const float a = OnePoleCoefficient(hz);
  for (auto* channel : {&mix.left, &mix.right}) {
    std::vector<float>& x = *channel;
    float y = 0.0f;
    if (mix.circular) {
      const size_t warm = std::min<size_t>(x.size(), kRate / 10);
      for (size_t i = x.size() - warm; i < x.size(); ++i) y += a * (x[i] - y);
    }
    for (float& v : x) v = (y += a * (v - y));
  }
}

// Ping-pong echo with a darkening feedback path: width and a sense of room. A
// circular mix runs the delay line twice round so that the echoes of the end
// land on the start.
void PingPong(Mix& mix, double seconds, float feedback, float wet) {
  const size_t n = mix.Frames();
  const size_t d = size_t(seconds * kRate);
  if (n == 0 || d == 0 || d >= n) return;
  std::vector<float> bl(n, 0.0f), br(n, 0.0f);
  const float damp = OnePoleCoefficient(3500.0f);
  float dl = 0.0f, dr = 0.0f;
  const size_t rounds = mix.circular ? 2 * n : n;
  for (size_t i = 0; i < rounds; ++i) {
    const size_t j = i % n;
    const size_t past = (j + n - d) % n;
    const bool havePast = mix.circular || i >= d;  // a circular line reads last round's echoes
    dl += damp * ((havePast ? br[past] : 0.0f) - dl);
    dr += damp * ((havePast ? bl[past] : 0.0f) - dr);
    bl[j] = 0.5f * (mix.left[j] + mix.right[j]) + feedback * dl;
    br[j] = feedback * dr;
  }
  for (size_t j = 0; j < n; ++j) {
    const bool havePast = j >= d || mix.circular;
    const size_t past = (j + n - d) % n;
    if (!havePast) continue;
    mix.left[j] += wet * bl[past];
    mix.right[j] += wet * br[past];
  }
}

// Short linear fades so a one-shot never starts or stops with a click.
void FadeEdges(Mix& mix, double inSeconds, double outSeconds) {
  const size_t n = mix.Frames();
  const size_t in = std::min(n, size_t(inSeconds * kRate));
  const size_t out = std::min(n, size_t(outSeconds * kRate));
  for (size_t i = 0; i < in; ++i) {
    const float g = float(i) / float(in);
    mix.left[i] *= g;
    mix.right[i] *= g;
  }
  for (size_t i = 0; i < out; ++i) {
    const float g = float(i) / float(out);
    mix.left[n - 1 - i] *= g;
    mix.right[n - 1 - i] *= g;
  }
}

PcmClip Finish(Mix& mix) {
  float peak = 0.0f;
  for (size_t i = 0; i < mix.Frames(); ++i)
    peak = std::max({peak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
  const float scale = peak > 0.0f ? kPeak * 32767.0f / peak : 0.0f;
  PcmClip clip;
  clip.sampleRate = kRate;
  clip.channels = 2;
  clip.loopable = mix.circular;
  clip.samples.resize(mix.Frames() * 2);
  for (size_t i = 0; i < mix.Frames(); ++i) {
    clip.samples[2 * i] = int16_t(std::lrint(mix.left[i] * scale));
    clip.samples[2 * i + 1] = int16_t(std::lrint(mix.right[i] * scale));
  }
  return clip;
}

PcmClip FinishOneShot(Mix& mix) {
  FadeEdges(mix, 0.001, 0.02);
  return Finish(mix);
}

// ------------------------------------------------------------- sound effects

// Each clip's length, also told without making it (Synth::Seconds).
constexpr double kClickSeconds = 0.09;
constexpr double kCoinSeconds = 0.7;
constexpr double kBuySeconds = 1.0;
constexpr double kEquipSeconds = 0.85;
constexpr double kLockedSeconds = 0.45;
constexpr double kWhirrSeconds = 1.5;

PcmClip MakeClick() {
  Mix mix = MakeMix(kClickSeconds, false);
  Rng rng(11);
  const Timbre tick{Hit(0.0005f, 0.012f), {1.0f, 0.2f, 0.0f, 0.0f}, 1.5f, 2.0f, 60.0f, 6000.0f};
  AddNote(mix, {0.0, HitHold(0.0005f, 0.012f), 1250.0f, 0.8f}, tick);
  AddNote(mix, {0.0, 0.02, 620.0f, 0.35f}, Timbre{Hit(0.001f, 0.02f), {1, 0, 0, 0}, 1, 0, 0, 3000});
  AddNoise(mix, rng, 0.0, 0.35f, 0.0f, Hit(0.0003f, 0.004f), 0.012, 3200.0f, 1.2f, Band::Mid);
  return FinishOneShot(mix);
}

// A classic bright pickup: a short B then a ringing E above it.
PcmClip MakeCoin() {
  Mix mix = MakeMix(kCoinSeconds, false);
  const Timbre chime{{0.002f, 0.35f, 0.0f, 0.12f}, {1.0f, 0.25f, 0.1f, 0.0f}, 2.0f, 1.2f, 10.0f,
                     9000.0f};
  AddNote(mix, {0.0, 0.07, MidiHz(83), 0.7f, -0.25f}, chime);
  AddNote(mix, {0.075, 0.42, MidiHz(88), 0.85f, 0.25f}, chime);
  PingPong(mix, 0.09, 0.3f, 0.22f);
  return FinishOneShot(mix);
}

// A rising major arpeggio on a mallet, over a soft chord.
PcmClip MakeBuy() {
  Mix mix = MakeMix(kBuySeconds, false);
  const Timbre mallet{{0.002f, 0.22f, 0.0f, 0.1f}, {1.0f, 0.1f, 0.05f, 0.0f}, 4.0f, 1.0f, 18.0f,
                      8000.0f};
  const Timbre warm{{0.01f, 0.4f, 0.3f, 0.25f}, {1.0f, 0.3f, 0.1f, 0.0f}, 1.0f, 0.6f, 4.0f, 2500.0f};
  const std::array<int, 5> arpeggio{72, 76, 79, 84, 88};
  for (size_t i = 0; i < arpeggio.size(); ++i) {
    const float pan = -0.4f + 0.2f * float(i);
    const double length = i + 1 == arpeggio.size() ? 0.4 : 0.08;
    AddNote(mix, {0.065 * i, length, MidiHz(arpeggio[i]), 0.55f, pan}, mallet);
  }
  for (int midi : {60, 64, 67}) AddNote(mix, {0.0, 0.45, MidiHz(midi), 0.18f}, warm);
  AddNote(mix, {0.33, 0.3, MidiHz(91), 0.18f, 0.5f}, mallet);
  PingPong(mix, 0.11, 0.3f, 0.2f);
  return FinishOneShot(mix);
}

// Air swept upward (decorrelated left and right), landing on a soft bell.
PcmClip MakeEquip() {
  Mix mix = MakeMix(kEquipSeconds, false);
  for (int side = 0; side < 2; ++side) {
    Rng rng(31 + side);
    NoiseSource sweep(rng, 300.0f, 1.4f, Band::Mid, 2900.0f, 0.3f);
    Render(mix, 0.0, Envelope({0.16f, 0.06f, 0.0f, 0.08f}, 0.2), 0.5f, side ? 0.6f : -0.6f, sweep);
  }
  const Timbre bell{{0.003f, 0.3f, 0.0f, 0.2f}, {1.0f, 0.0f, 0.12f, 0.0f}, 3.5f, 1.1f, 8.0f, 7000.0f};
  AddNote(mix, {0.2, 0.4, MidiHz(81), 0.45f, 0.1f}, bell);
  AddNote(mix, {0.2, 0.4, MidiHz(88), 0.15f, -0.1f}, bell);
  PingPong(mix, 0.12, 0.25f, 0.2f);
  return FinishOneShot(mix);
}

// Two low, muffled knocks: the second a little lower, like a shaken head.
PcmClip MakeLocked() {
  Mix mix = MakeMix(kLockedSeconds, false);
  Rng rng(41);
  const std::array<std::pair<double, float>, 2> knocks{{{0.0, 1.0f}, {0.14, 0.85f}}};
  for (const auto& [start, scale] : knocks) {
    AddThump(mix, start, 0.9f * scale, 170.0f * scale, 75.0f * scale, 0.06f);
    AddNoise(mix, rng, start, 0.6f, 0.0f, Hit(0.001f, 0.02f), 0.05, 380.0f * scale, 0.9f, Band::Mid);
  }
  LowPass(mix, 900.0f);
  return FinishOneShot(mix);
}

// ---------------------------------------------------------------- the whirr

// The spinner's hum: airy noise pulsed by the arms passing, over a faint low tone.
// Noise is made periodic by cross-fading its own overrun into the start; every
// tonal part turns a whole number of times, so the loop has no seam.
PcmClip MakeWhirr() {
  Mix mix = MakeMix(kWhirrSeconds, true);
  const size_t n = mix.Frames();
  const size_t fade = kRate / 4;
  for (int side = 0; side < 2; ++side) {
    Rng rng(51 + side);
    Svf body(1100.0f, 0.7f), air(3800.0f, 1.1f);
    std::vector<float> noise(n + fade);
    for (float& v : noise) {
      const float white = rng.Next();
      body.Process(white);
      air.Process(white);
      v = body.Band() + 0.35f * air.Band();
    }
    std::vector<float>& out = side ? mix.right : mix.left;
    for (size_t i = 0; i < n; ++i) out[i] = noise[i];
    for (size_t i = 0; i < fade; ++i) {
      const double angle = 0.5 * kPi * double(i) / double(fade);
      out[i] = float(noise[i] * std::sin(angle) + noise[n + i] * std::cos(angle));
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const float arms = 0.5f + 0.5f * Sine(LoopPhase(i, 27, n));     // 18 passes a second
    const float breath = 0.85f + 0.15f * Sine(LoopPhase(i, 2, n));  // slow swell
    const float pulse = breath * (0.45f + 0.55f * arms * arms);
    const float hum = 0.16f * Sine(LoopPhase(i, 210, n)) + 0.05f * Sine(LoopPhase(i, 420, n)) +
                      0.02f * Sine(LoopPhase(i, 630, n));
    const float tone = hum * (0.8f + 0.2f * arms);
    mix.left[i] = mix.left[i] * pulse * 0.9f + tone;
    mix.right[i] = mix.right[i] * pulse * 0.9f + tone;
  }
  LowPass(mix, 6000.0f);
  return Finish(mix);
}

// -------------------------------------------------------------------- music

struct Groove {
  double bpm;
  int bars;
  constexpr double Beat() const { return 60.0 / bpm; }
  constexpr double Seconds() const { return bars * 4 * Beat(); }
  constexpr double At(double beat) const { return beat * Beat(); }
};

constexpr Groove kMenuGroove{100.0, 8};
constexpr Groove kPlayGroove{128.0, 8};

struct Bar {
  std::array<int, 4> chord;  // midi notes, 0 for none
  int bass;
};

struct Step {
  double beat;
  double beats;
  int midi;
};

void AddChord(Mix& mix, const Groove& g, const Bar& bar, double beat, double beats, float gain,
              const Timbre& timbre) {
  for (size_t v = 0; v < bar.chord.size(); ++v) {
    if (bar.chord[v] == 0) continue;
    const float pan = -0.45f + 0.3f * float(v);
    AddNote(mix, {g.At(beat), g.At(beats), MidiHz(bar.chord[v]), gain, pan}, timbre);
  }
}

void AddMelody(Mix& mix, const Groove& g, const std::vector<Step>& steps, float gain, float pan,
               const Timbre& timbre) {
  for (const Step& s : steps) AddNote(mix, {g.At(s.beat), g.At(s.beats), MidiHz(s.midi), gain, pan}, timbre);
}

void AddHat(Mix& mix, Rng& rng, double at, float gain, float decay, float pan) {
  AddNoise(mix, rng, at, gain, pan, Hit(0.001f, decay), HitHold(0.001f, decay), 8000.0f, 0.8f, Band::High);
}

void AddSnap(Mix& mix, Rng& rng, double at, float gain) {
  AddNoise(mix, rng, at, gain, 0.1f, Hit(0.001f, 0.05f), HitHold(0.001f, 0.05f), 1800.0f, 0.9f, Band::Mid);
  AddThump(mix, at, gain * 0.35f, 330.0f, 190.0f, 0.03f);
}

// Relaxed: soft electric piano on a lazy syncopation, round bass, a slow bell tune.
const std::array<Bar, 8> kMenuBars{{{{60, 64, 67, 71}, 48},
                                    {{57, 60, 64, 67}, 45},
                                    {{53, 57, 60, 64}, 41},
                                    {{55, 59, 62, 64}, 43},
                                    {{60, 64, 67, 71}, 48},
                                    {{52, 55, 59, 62}, 40},
                                    {{53, 57, 60, 64}, 41},
                                    {{55, 59, 62, 65}, 43}}};

const std::vector<Step> kMenuTune{
    {0, 1.5, 76},  {1.5, 0.5, 74}, {2, 2, 72},    {4, 1, 72},    {5, 1, 74},     {6, 2, 76},
    {8, 1.5, 81},  {9.5, 0.5, 79}, {10, 2, 76},   {12, 1, 79},   {13, 1, 76},    {14, 2, 74},
    {16, 1.5, 76}, {17.5, 0.5, 79}, {18, 2, 84},  {20, 1, 83},   {21, 1, 79},    {22, 2, 76},
    {24, 1.5, 77}, {25.5, 0.5, 76}, {26, 1, 72},  {27, 1, 69},   {28, 1, 74},    {29, 1, 71},
    {30, 2, 67}};

void AddMenuBar(Mix& mix, Rng& rng, const Groove& g, int index) {
  const Bar& bar = kMenuBars[size_t(index)];
  const double b = index * 4.0;
  const Timbre piano{{0.004f, 0.9f, 0.08f, 0.3f}, {1.0f, 0.12f, 0.04f, 0.0f}, 1.0f, 1.4f, 3.0f, 3200.0f};
  const Timbre pad{{0.5f, 1.5f, 0.7f, 0.6f}, {1.0f, 0.3f, 0.0f, 0.0f}, 1.0f, 0.0f, 0.0f, 1400.0f};
  const Timbre bass{{0.01f, 0.5f, 0.45f, 0.12f}, {1.0f, 0.35f, 0.12f, 0.05f}, 1.0f, 0.8f, 6.0f, 700.0f};
  AddChord(mix, g, bar, b, 2.3, 0.12f, piano);
  AddChord(mix, g, bar, b + 2.5, 1.3, 0.08f, piano);
  AddChord(mix, g, Bar{{bar.chord[0], bar.chord[2], 0, 0}, 0}, b, 3.8, 0.05f, pad);
  AddNote(mix, {g.At(b), g.At(2.3), MidiHz(bar.bass), 0.42f}, bass);
  AddNote(mix, {g.At(b + 2.5), g.At(0.8), MidiHz(bar.bass + 7), 0.32f}, bass);
  AddNote(mix, {g.At(b + 3.5), g.At(0.4), MidiHz(bar.bass + 12), 0.22f}, bass);
  AddThump(mix, g.At(b), 0.5f, 110.0f, 48.0f, 0.12f);
  AddThump(mix, g.At(b + 2.5), 0.35f, 110.0f, 48.0f, 0.1f);
  AddSnap(mix, rng, g.At(b + 1), 0.12f);
  AddSnap(mix, rng, g.At(b + 3), 0.14f);
  for (int e = 0; e < 8; ++e) {
    const float accent = e % 2 ? 0.09f : 0.05f;
    AddNoise(mix, rng, g.At(b + e * 0.5), accent, 0.35f, {0.012f, 0.03f, 0.0f, 0.03f}, 0.03, 6500.0f,
             0.9f, Band::Mid);
  }
}

PcmClip MakeMenuMusic() {
  const Groove g = kMenuGroove;
  Mix mix = MakeMix(g.Seconds(), true);
  Rng rng(61);
  for (int bar = 0; bar < g.bars; ++bar) AddMenuBar(mix, rng, g, bar);
  const Timbre bellTune{{0.02f, 0.6f, 0.35f, 0.35f}, {1.0f, 0.15f, 0.06f, 0.0f}, 2.0f, 0.7f, 3.0f, 5000.0f};
  AddMelody(mix, g, kMenuTune, 0.28f, 0.15f, bellTune);
  LowPass(mix, 9000.0f);
  PingPong(mix, g.Beat() * 0.75, 0.35f, 0.28f);
  return Finish(mix);
}

// Upbeat: four-on-the-floor, bouncing octave bass, off-beat plucks and a busy lead.
const std::array<Bar, 4> kPlayBars{{{{62, 66, 69, 0}, 38},
                                    {{61, 64, 69, 0}, 45},
                                    {{62, 66, 71, 0}, 47},
                                    {{62, 67, 71, 0}, 43}}};

const std::vector<Step> kPlayTune{
    {0, 0.5, 74},    {0.5, 0.5, 76},  {1, 0.5, 78},    {1.5, 1, 81},    {2.5, 0.5, 78},  {3, 1, 76},
    {4, 0.5, 73},    {4.5, 0.5, 76},  {5, 1, 81},      {6, 1, 78},      {7, 1, 76},      {8, 0.5, 78},
    {8.5, 0.5, 81},  {9, 1, 83},      {10, 0.5, 81},   {10.5, 1.5, 78}, {12, 0.5, 79},   {12.5, 0.5, 78},
    {13, 1, 76},     {14, 1, 74},     {15, 1, 76},     {16, 0.5, 81},   {16.5, 0.5, 83}, {17, 1, 86},
    {18, 0.5, 83},   {18.5, 0.5, 81}, {19, 1, 78},     {20, 0.5, 76},   {20.5, 0.5, 78}, {21, 1, 81},
    {22, 2, 76},     {24, 0.5, 78},   {24.5, 0.5, 81}, {25, 1, 83},     {26, 0.5, 86},   {26.5, 1.5, 83},
    {28, 0.5, 79},   {28.5, 0.5, 81}, {29, 0.5, 79},   {29.5, 0.5, 78}, {30, 1, 76},     {31, 1, 73}};

void AddPlayDrums(Mix& mix, Rng& rng, const Groove& g, int index) {
  const double b = index * 4.0;
  for (int beat = 0; beat < 4; ++beat) {
    AddThump(mix, g.At(b + beat), 0.75f, 150.0f, 50.0f, 0.09f);
    AddHat(mix, rng, g.At(b + beat + 0.5), 0.16f, beat == 3 && index % 2 ? 0.09f : 0.025f, 0.3f);
    AddHat(mix, rng, g.At(b + beat + 0.25), 0.05f, 0.015f, -0.3f);
  }
  AddSnap(mix, rng, g.At(b + 1), 0.35f);
  AddSnap(mix, rng, g.At(b + 3), 0.35f);
  if (index == g.bars - 1) AddSnap(mix, rng, g.At(b + 3.75), 0.2f);
}

void AddPlayBar(Mix& mix, const Groove& g, int index) {
  const Bar& bar = kPlayBars[size_t(index) % kPlayBars.size()];
  const double b = index * 4.0;
  const Timbre pluck{{0.002f, 0.12f, 0.0f, 0.05f}, {1.0f, 0.45f, 0.3f, 0.2f}, 1.0f, 0.0f, 0.0f, 3200.0f};
  const Timbre bass{{0.003f, 0.15f, 0.35f, 0.04f}, {1.0f, 0.5f, 0.3f, 0.15f}, 1.0f, 1.0f, 10.0f, 900.0f};
  for (int e = 0; e < 8; ++e) {
    if (e % 2) AddChord(mix, g, bar, b + e * 0.5, 0.3, 0.1f, pluck);
    const int midi = bar.bass + (e % 2 ? 12 : 0);
    AddNote(mix, {g.At(b + e * 0.5), g.At(0.4), MidiHz(midi), 0.36f}, bass);
  }
}

PcmClip MakePlayMusic() {
  const Groove g = kPlayGroove;
  Mix mix = MakeMix(g.Seconds(), true);
  Rng rng(71);
  for (int bar = 0; bar < g.bars; ++bar) {
    AddPlayBar(mix, g, bar);
    AddPlayDrums(mix, rng, g, bar);
  }
  const Timbre lead{{0.008f, 0.25f, 0.5f, 0.08f}, {1.0f, 0.1f, 0.3f, 0.05f}, 1.0f, 0.9f, 6.0f, 4500.0f};
  AddMelody(mix, g, kPlayTune, 0.24f, -0.1f, lead);
  LowPass(mix, 10000.0f);
  PingPong(mix, g.Beat() * 0.75, 0.3f, 0.22f);
  return Finish(mix);
}

// ------------------------------------------------------------------- lookup

struct Recipe {
  std::string_view name;
  PcmClip (*make)();
  double seconds;  // what make gives to MakeMix
};

constexpr std::array<Recipe, 8> kRecipes{{{"click", MakeClick, kClickSeconds},
                                          {"coin", MakeCoin, kCoinSeconds},
                                          {"buy", MakeBuy, kBuySeconds},
                                          {"equip", MakeEquip, kEquipSeconds},
                                          {"locked", MakeLocked, kLockedSeconds},
                                          {"whirr", MakeWhirr, kWhirrSeconds},
                                          {"music_menu", MakeMenuMusic, kMenuGroove.Seconds()},
                                          {"music_play", MakePlayMusic, kPlayGroove.Seconds()}}};

void PutLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

float PcmClip::Seconds() const {
  if (channels <= 0 || sampleRate <= 0) return 0.0f;
  return float(samples.size()) / float(channels) / float(sampleRate);
}

namespace Synth {

PcmClip Make(std::string_view name) {
  for (const Recipe& recipe : kRecipes)
    if (recipe.name == name) return recipe.make();
  Log::Warning("Synth: no sound called \"" + std::string(name) + "\"");
  return PcmClip{};
}

float Seconds(std::string_view name) {
  for (const Recipe& recipe : kRecipes)
    if (recipe.name == name) return float(std::lround(recipe.seconds * kRate)) / float(kRate);
  return 0.0f;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const Recipe& recipe : kRecipes) names.emplace_back(recipe.name);
  return names;
}

bool WriteWav(const PcmClip& clip, const std::string& path) {
  if (clip.channels <= 0 || clip.sampleRate <= 0) {
    Log::Error("Synth: cannot write " + path + ": clip has no valid format");
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Error("Synth: cannot open " + path + " for writing");
    return false;
  }
  const uint32_t dataBytes = uint32_t(clip.samples.size() * sizeof(int16_t));
  const uint32_t blockAlign = uint32_t(clip.channels) * 2;
  out.write("RIFF", 4);
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);  // format chunk size
  PutLe(out, 1, 2);   // integer PCM
  PutLe(out, uint32_t(clip.channels), 2);
  PutLe(out, uint32_t(clip.sampleRate), 4);
  PutLe(out, uint32_t(clip.sampleRate) * blockAlign, 4);
  PutLe(out, blockAlign, 2);
  PutLe(out, 16, 2);  // bits per sample
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (int16_t s : clip.samples) PutLe(out, uint32_t(uint16_t(s)), 2);
  out.flush();
  if (!out) {
    Log::Error("Synth: writing " + path + " failed");
    return false;
  }
  return true;
}

}  // namespace Synth
