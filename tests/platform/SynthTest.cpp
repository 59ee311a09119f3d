/*
 * Checks the sounds the synthesiser makes by measuring their samples: format, length, loudness,
 * clean edges and repeatability for every clip, then steady level, changing pitch and note onsets
 * for the two music tracks. Clip() makes a sound on first use and keeps it, and Channel() splits
 * it into one side's samples for the measuring helpers. The last tests cover unknown names and the
 * WAV writer.
 */
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "tests/support/LogCapture.h"

namespace {

struct Expect {
  std::string name;
  float minSeconds, maxSeconds;
  bool loopable;
};

// The order matters, since Names() is compared with this list element by element. The names also
// become test names, so they may hold only letters, digits and underscores.
const std::vector<Expect> kExpected{
    {"click", 0.03f, 0.3f, false}, {"coin", 0.2f, 1.2f, false},   {"buy", 0.4f, 1.5f, false},
    {"equip", 0.3f, 1.2f, false},  {"locked", 0.2f, 1.0f, false}, {"whirr", 1.0f, 2.0f, true},
    {"music_menu", 8.0f, 20.0f, true}, {"music_play", 8.0f, 20.0f, true}};

// One clip per name, made once: the music takes a few milliseconds each.
const PcmClip& Clip(const std::string& name) {
  // Adding to a std::map leaves references to its other entries valid, so a clip returned earlier
  // can still be used after more are made.
  static std::map<std::string, PcmClip> clips;
  auto it = clips.find(name);
  if (it == clips.end()) it = clips.emplace(name, Synth::Make(name)).first;
  return it->second;
}

// Samples are interleaved, so one channel is every clip.channels-th sample starting at its own
// index. Dividing by 32768 maps them to the range from -1 up to just under 1.
std::vector<float> Channel(const PcmClip& clip, int channel) {
  std::vector<float> out;
  for (size_t i = size_t(channel); i < clip.samples.size(); i += size_t(clip.channels))
    out.push_back(clip.samples[i] / 32768.0f);
  return out;
}

// The range excludes to, and an empty one gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& x, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

class SynthClipTest : public ::testing::TestWithParam<Expect> {};

TEST_P(SynthClipTest, HasTheExpectedFormatAndLength) {
  const Expect& e = GetParam();
  const PcmClip& clip = Clip(e.name);
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_EQ(clip.channels, 2);
  ASSERT_FALSE(clip.samples.empty());
  EXPECT_EQ(clip.samples.size() % 2, 0u);
  EXPECT_GE(clip.Seconds(), e.minSeconds);
  EXPECT_LE(clip.Seconds(), e.maxSeconds);
  EXPECT_EQ(clip.loopable, e.loopable);
}

TEST_P(SynthClipTest, IsLoudButNeverClips) {
  const PcmClip& clip = Clip(GetParam().name);
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
  EXPECT_LT(peak, 32000) << "no headroom";
  EXPECT_GT(peak, 16000) << "peak should sit near -1 dBFS";
  for (int channel = 0; channel < 2; ++channel) {
    const std::vector<float> x = Channel(clip, channel);
    EXPECT_GT(Rms(x, 0, x.size()), 0.02) << "channel " << channel << " is near-silent";
  }
}

TEST_P(SynthClipTest, IsTheSameEveryTime) {
  // Compares a newly made clip with the cached one, so any randomness in a sound must start from a
  // fixed seed.
  EXPECT_EQ(Synth::Make(GetParam().name).samples, Clip(GetParam().name).samples);
}

// A one-shot starts and ends at silence; a loop's last frame flows into its first
// no more abruptly than neighbouring frames do inside the clip.
TEST_P(SynthClipTest, HasNoClickAtItsEdges) {
  const PcmClip& clip = Clip(GetParam().name);
  for (int channel = 0; channel < 2; ++channel) {
    const std::vector<float> x = Channel(clip, channel);
    ASSERT_GT(x.size(), 2u);
    if (!clip.loopable) {
      EXPECT_LT(std::fabs(x.front()), 0.01f);
      EXPECT_LT(std::fabs(x.back()), 0.01f);
      continue;
    }
    // The average step between neighbouring samples is the measure for the loop's seam. The seam
    // may be three times that, and the small constant leaves room for very quiet clips.
    double typical = 0;
    for (size_t i = 1; i < x.size(); ++i) typical += std::fabs(x[i] - x[i - 1]);
    typical /= double(x.size() - 1);
    const double seam = std::fabs(x.front() - x.back());
    EXPECT_LT(seam, 3.0 * typical + 1e-4) << "channel " << channel;
  }
}

INSTANTIATE_TEST_SUITE_P(AllNames, SynthClipTest, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return info.param.name; });

TEST(SynthTest, NamesAreExactlyTheClipsItMakes) {
  std::vector<std::string> expected;
  for (const Expect& e : kExpected) expected.push_back(e.name);
  EXPECT_EQ(Synth::Names(), expected);
}

TEST(SynthTest, UnknownNameGivesEmptyClipAndWarning) {
  const LogCapture log;
  const PcmClip clip = Synth::Make("kazoo");
  EXPECT_TRUE(clip.samples.empty());
  EXPECT_EQ(clip.Seconds(), 0.0f);
  EXPECT_TRUE(Log::CapturedContains("[warning]"));
  EXPECT_TRUE(Log::CapturedContains("kazoo"));
}

// Energy of pitch class `pc` (0 = C) over octaves 2..6, by Goertzel.
double PitchClassEnergy(const std::vector<float>& x, size_t from, size_t to, int pc) {
  double total = 0;
  for (int midi = 36 + pc; midi < 96; midi += 12) {
    // Turns the note number into radians per sample. Note 69 is 440 Hz and twelve notes double the
    // frequency, so pc 9 covers 110, 220, 440, 880 and 1760 Hz.
    const double w = 2 * M_PI * 440.0 * std::pow(2.0, (midi - 69) / 12.0) / 44100.0;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < to; ++i) {
      const double s0 = x[i] + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    // The last two filter states alone give the squared strength at this frequency; the phase is
    // not needed.
    total += s1 * s1 + s2 * s2 - c * s1 * s2;
  }
  return total;
}

// Music must keep going (no long gaps), move between notes and chords, and pulse.
class SynthMusicTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SynthMusicTest, HasEnergySpreadOverTime) {
  const std::vector<float> x = Channel(Clip(GetParam()), 0);
  const double overall = Rms(x, 0, x.size());
  const size_t window = 44100 / 2;
  // Only full half-second windows are measured; a shorter rest at the end is left out.
  for (size_t from = 0; from + window <= x.size(); from += window)
    EXPECT_GT(Rms(x, from, from + window), 0.3 * overall) << "quiet at " << from / 44100.0 << " s";
}

TEST_P(SynthMusicTest, MovesBetweenPitches) {
  const std::vector<float> x = Channel(Clip(GetParam()), 0);
  const size_t window = 44100 / 2;
  std::set<int> strongest;
  for (size_t from = 0; from + window <= x.size(); from += window) {
    int best = 0;
    // Starting below zero makes even a silent window choose a class, as energy 0 beats -1.
    double bestEnergy = -1;
    for (int pc = 0; pc < 12; ++pc) {
      const double e = PitchClassEnergy(x, from, from + window, pc);
      if (e > bestEnergy) bestEnergy = e, best = pc;
    }
    strongest.insert(best);
  }
  EXPECT_GE(strongest.size(), 4u) << "the music barely changes pitch";
}

TEST_P(SynthMusicTest, HasManyNoteOnsets) {
  const std::vector<float> x = Channel(Clip(GetParam()), 0);
  const size_t hop = 441;  // 10 ms
  std::vector<double> level;
  for (size_t from = 0; from + hop <= x.size(); from += hop) level.push_back(Rms(x, from, from + hop));
  int onsets = 0;
  for (size_t i = 3; i < level.size(); ++i) {
    const double before = (level[i - 3] + level[i - 2] + level[i - 1]) / 3;
    // An onset is a block over 1.3 times the mean of the three before it, unless the previous
    // block had itself just jumped. For levels 1, 1, 1, 2, 3 the 2 counts, but the 3 does not,
    // because 2 is more than 1.3 times 1; one attack is not counted twice.
    if (level[i] > 1.3 * before && level[i - 1] <= 1.3 * level[i - 2]) ++onsets;
  }
  const double seconds = x.size() / 44100.0;
  EXPECT_GT(onsets, int(seconds)) << "fewer than one onset a second";
}

INSTANTIATE_TEST_SUITE_P(BothTracks, SynthMusicTest, ::testing::Values("music_menu", "music_play"));

TEST(SynthTest, WritesAPlayableWav) {
  const PcmClip& clip = Clip("coin");
  const auto path = std::filesystem::temp_directory_path() / "synth_test_coin.wav";
  ASSERT_TRUE(Synth::WriteWav(clip, path.string()));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // The bytes are already in memory, so the file goes before the checks and a failing one leaves
  // nothing behind.
  std::filesystem::remove(path);
  // The header takes 44 bytes and each sample two.
  ASSERT_EQ(bytes.size(), 44 + clip.samples.size() * 2);
  // WAV numbers are little-endian. The top byte is made unsigned before the shift, so it cannot
  // run into the sign bit of an int.
  auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24; };
  auto u16 = [&](size_t at) { return unsigned(bytes[at] | bytes[at + 1] << 8); };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  // The RIFF size leaves out its own four bytes and the four of the tag before it.
  EXPECT_EQ(u32(4), bytes.size() - 8);
  EXPECT_EQ(u16(20), 1u);   // PCM
  EXPECT_EQ(u16(22), 2u);   // channels
  EXPECT_EQ(u32(24), 44100u);
  // Bytes per second: two channels of two bytes make 4 bytes a frame.
  EXPECT_EQ(u32(28), 44100u * 4);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(u32(40), clip.samples.size() * 2);
  const int16_t last = int16_t(u16(bytes.size() - 2));
  EXPECT_EQ(last, clip.samples.back());
}

TEST(SynthTest, WriteWavReportsAnUnwritablePath) {
  const LogCapture log;
  EXPECT_FALSE(Synth::WriteWav(Clip("click"), "/nonexistent-dir/x.wav"));
  EXPECT_TRUE(Log::CapturedContains("[error]"));
}

}  // namespace
