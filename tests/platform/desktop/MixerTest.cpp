/*
 * Mixes clips of constant or hand-picked samples and reads the output back as numbers. The tests
 * start voices with Play and pull interleaved stereo frames through the Mix helper, so sample 2 *
 * f is the left side of frame f. Mixing moves the voices on, so the order of calls within a test
 * matters.
 */
#include "platform/desktop/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::shared_ptr<const PcmClip> Constant(int16_t value, int frames, int channels = 2) {
  auto clip = std::make_shared<PcmClip>();
  clip->channels = channels;
  clip->samples.assign(size_t(frames) * size_t(channels), value);
  return clip;
}

std::vector<int16_t> Mix(Mixer& m, int frames) {
  // Filled with 1234, so samples that Mix left unwritten would not pass for silence.
  std::vector<int16_t> out(size_t(frames) * 2, 1234);
  m.Mix(out.data(), frames);
  return out;
}

TEST(MixerTest, SilenceWhenNothingPlays) {
  Mixer m;
  for (int16_t s : Mix(m, 16)) EXPECT_EQ(s, 0);
}

TEST(MixerTest, VoiceVolumeAndMasterVolumeScaleTheClip) {
  Mixer m;
  int v = m.Play(Constant(16000, 100), 0.5f, false);
  m.SetMasterVolume(0.5f);
  auto out = Mix(m, 4);
  // 16000 * 0.5 for the voice * 0.5 for the master = 4000.
  EXPECT_NEAR(out[0], 4000, 2);
  EXPECT_NEAR(out[1], 4000, 2);
  m.SetVolume(v, 0);
  EXPECT_EQ(Mix(m, 4)[0], 0) << "muted";
}

TEST(MixerTest, AClipThatDoesNotLoopEndsAndLeaves) {
  Mixer m;
  int v = m.Play(Constant(1000, 10), 1, false);
  auto out = Mix(m, 16);
  EXPECT_NEAR(out[9 * 2], 1000, 1);
  // The clip covers frames 0 to 9, so frame 10 is the first silent one.
  EXPECT_EQ(out[10 * 2], 0);
  EXPECT_FALSE(m.IsPlaying(v));
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(MixerTest, ALoopingClipWrapsAroundUntilStopped) {
  auto clip = std::make_shared<PcmClip>();
  clip->samples = {100, 100, 200, 200, 300, 300};  // three stereo frames
  Mixer m;
  int v = m.Play(clip, 1, true);
  auto out = Mix(m, 7);
  const int expected[] = {100, 200, 300, 100, 200, 300, 100};
  for (int f = 0; f < 7; ++f) EXPECT_NEAR(out[size_t(f) * 2], expected[f], 1) << f;
  EXPECT_TRUE(m.IsPlaying(v));
  m.Stop(v);
  EXPECT_FALSE(m.IsPlaying(v));
  EXPECT_EQ(Mix(m, 2)[0], 0);
}

TEST(MixerTest, MonoGoesToBothSidesAndVoicesAdd) {
  Mixer m;
  m.Play(Constant(1000, 50, 1), 1, false);
  m.Play(Constant(2000, 50, 2), 1, false);
  auto out = Mix(m, 2);
  EXPECT_NEAR(out[0], 3000, 2);
  EXPECT_NEAR(out[1], 3000, 2);
}

TEST(MixerTest, LoudVoicesTogetherStayWithinRange) {
  Mixer m;
  // Four voices at 30000 and four at -30000 cancel out, so the ninth leaves a sum of 30000.
  for (int i = 0; i < 4; ++i) m.Play(Constant(30000, 10), 1, false);
  for (int i = 0; i < 4; ++i) m.Play(Constant(-30000, 10), 1, false);
  m.Play(Constant(30000, 10), 1, false);
  auto out = Mix(m, 1);
  EXPECT_NEAR(out[0], 30000, 100) << "just above the knee the sum is nearly unchanged";
  // The earlier clips have nine frames left, so the sum is now 7 * 30000 = 210000, far beyond 16
  // bits.
  for (int i = 0; i < 6; ++i) m.Play(Constant(30000, 10), 1, false);
  out = Mix(m, 1);
  EXPECT_GT(out[0], 32000) << "far above it, close to full scale and no wrap-around";
}

TEST(MixerTest, EmptyOrMissingClipsNeverPlay) {
  Mixer m;
  EXPECT_FALSE(m.IsPlaying(m.Play(nullptr, 1, true)));
  EXPECT_FALSE(m.IsPlaying(m.Play(std::make_shared<PcmClip>(), 1, true)));
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(MixerTest, AClipAtHalfTheRatePlaysEachFrameTwice) {
  auto clip = std::make_shared<PcmClip>();
  clip->sampleRate = 22050;
  clip->samples = {100, 100, 200, 200};
  Mixer m(44100);
  m.Play(clip, 1, false);
  // Output frames 0 and 1 come from the first source frame, 2 and 3 from the second, and frame 4
  // is past the end.
  auto out = Mix(m, 5);
  EXPECT_NEAR(out[0], 100, 1);
  EXPECT_NEAR(out[2], 100, 1);
  EXPECT_NEAR(out[4], 200, 1);
  EXPECT_NEAR(out[6], 200, 1);
  EXPECT_EQ(out[8], 0);
}

}  // namespace
