/*
 * Checks the Mixer by starting voices on small made-up clips, mixing a few frames into a buffer
 * and comparing the samples. Clips and output are interleaved 16-bit samples, and the output is
 * stereo. A voice is known by its id through Start, Change and Stop, and each Mix moves the
 * playing voices on, so successive Mix calls in a test continue from one another. The last test
 * needs no Mixer: it checks how an AudioVoice is turned into MixSettings.
 */
#include "platform/frontend/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/DeviceAudioOutput.h"

namespace {

std::shared_ptr<const PcmClip> Constant(int16_t value, int frames, int channels = 2) {
  auto clip = std::make_shared<PcmClip>();
  clip->channels = channels;
  clip->samples.assign(size_t(frames) * size_t(channels), value);
  return clip;
}

// Three stereo frames at 100, 200, 300.
std::shared_ptr<const PcmClip> Steps(int rate = 44100) {
  auto clip = std::make_shared<PcmClip>();
  clip->sampleRate = rate;
  clip->samples = {100, 100, 200, 200, 300, 300};
  return clip;
}

std::vector<int16_t> Mix(Mixer& m, int frames) {
  // Filled with a value that is not silence, so a Mix that left samples untouched or added to them
  // would show.
  std::vector<int16_t> out(size_t(frames) * 2, 1234);
  m.Mix(out.data(), frames);
  return out;
}

std::vector<int> Left(const std::vector<int16_t>& out) {
  std::vector<int> left;
  for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
  return left;
}

TEST(MixerTest, SilenceWhenNothingPlays) {
  Mixer m;
  for (int16_t s : Mix(m, 16)) EXPECT_EQ(s, 0);
}

TEST(MixerTest, VolumeScalesTheClipAndAChangeGlidesOverOneBuffer) {
  Mixer m;
  m.Start(1, Constant(16000, 1000), 0, {0.25f});
  auto out = Mix(m, 4);
  EXPECT_NEAR(out[0], 4000, 2);
  EXPECT_NEAR(out[1], 4000, 2);
  m.Change(1, {0});
  out = Mix(m, 100);
  EXPECT_GT(out[0], 3000) << "no sudden jump";
  // Index 180 is the left sample of frame 90 of 100, where about a tenth of the starting 4000 is
  // left.
  EXPECT_LT(out[180], 400);
  EXPECT_EQ(Mix(m, 4)[0], 0) << "silent once the glide is over";
}

TEST(MixerTest, AClipThatDoesNotLoopEndsAndLeaves) {
  Mixer m;
  m.Start(7, Constant(1000, 10), 0, {});
  auto left = Left(Mix(m, 16));
  EXPECT_NEAR(left[9], 1000, 1);
  EXPECT_EQ(left[10], 0);
  EXPECT_FALSE(m.IsPlaying(7));
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(MixerTest, ALoopingClipWrapsAroundUntilStopped) {
  Mixer m;
  m.Start(3, Steps(), 0, {1, true});
  // Seven frames from a three-frame clip wrap twice, with no gap or repeated frame at the seam.
  EXPECT_EQ(Left(Mix(m, 7)), (std::vector<int>{100, 200, 300, 100, 200, 300, 100}));
  EXPECT_TRUE(m.IsPlaying(3));
  m.Stop(3);
  EXPECT_FALSE(m.IsPlaying(3));
  EXPECT_EQ(Mix(m, 2)[0], 0);
}

TEST(MixerTest, StartingAtAPositionAndRestartingAnId) {
  Mixer m;
  // The start position is in seconds: 2 / 44100 is frame 2, the last, so one frame of 300 is
  // followed by silence.
  m.Start(3, Steps(), 2.0 / 44100, {});
  EXPECT_EQ(Left(Mix(m, 2)), (std::vector<int>{300, 0}));
  m.Start(3, Steps(), 0, {1, true});
  m.Start(3, Steps(), 1.0 / 44100, {1, true});
  EXPECT_EQ(m.voiceCount(), 1u) << "the same id replaces its voice";
  EXPECT_EQ(Left(Mix(m, 2)), (std::vector<int>{200, 300}));
}

TEST(MixerTest, PausedVoicesHoldTheirPlace) {
  Mixer m;
  m.Start(1, Steps(), 0, {1, true});
  // Uses up the first frame, so the voice should resume at 200.
  Mix(m, 1);
  m.Change(1, {1, true, 1, true});
  EXPECT_EQ(Left(Mix(m, 2)), (std::vector<int>{0, 0}));
  m.Change(1, {1, true});
  EXPECT_EQ(Left(Mix(m, 2)), (std::vector<int>{200, 300}));
}

TEST(MixerTest, PitchAndTheClipsOwnRateSetTheSpeed) {
  struct Case {
    int rate;
    float pitch;
    std::vector<int> left;
  };
  // The step per output frame is the clip's rate / 44100 * pitch. At 0.5 each clip frame is heard
  // twice, with no blending between neighbours; at 2 the positions 0, 2, 4 give 100, 300 and then
  // the end.
  const Case cases[] = {
      {22050, 1, {100, 100, 200, 200, 300, 300, 0}},
      {44100, 0.5f, {100, 100, 200, 200, 300, 300, 0}},
      {44100, 2, {100, 300, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Mixer m(44100);
    m.Start(1, Steps(c.rate), 0, {1, false, c.pitch});
    EXPECT_EQ(Left(Mix(m, 7)), c.left) << c.rate << " Hz at pitch " << c.pitch;
  }
}

TEST(MixerTest, MonoGoesToBothSidesAndVoicesAdd) {
  Mixer m;
  m.Start(1, Constant(1000, 50, 1), 0, {});
  m.Start(2, Constant(2000, 50, 2), 0, {});
  auto out = Mix(m, 2);
  EXPECT_NEAR(out[0], 3000, 2);
  EXPECT_NEAR(out[1], 3000, 2);
}

TEST(MixerTest, LoudVoicesTogetherBendTowardsFullScaleWithoutWrapping) {
  Mixer m;
  uint64_t id = 1;
  for (int i = 0; i < 5; ++i) m.Start(id++, Constant(30000, 10), 0, {});
  // Five voices up and four down leave 30000, though a partial sum may reach 150000: the adding
  // must be done in something wider than 16 bits.
  for (int i = 0; i < 4; ++i) m.Start(id++, Constant(-30000, 10), 0, {});
  EXPECT_NEAR(Mix(m, 1)[0], 30000, 100) << "just above the knee the sum is nearly unchanged";
  for (int i = 0; i < 6; ++i) m.Start(id++, Constant(30000, 10), 0, {});
  // Now the sum is 210000. Cut to 16 bits it would wrap to 13392, so a value above 32000 shows it
  // was bent instead.
  EXPECT_GT(Mix(m, 1)[0], 32000);
}

TEST(MixerTest, EmptyOrMissingClipsNeverPlay) {
  Mixer m;
  // Looping is on because a clip with no frames has nowhere to wrap to.
  m.Start(1, nullptr, 0, {1, true});
  m.Start(2, std::make_shared<PcmClip>(), 0, {1, true});
  EXPECT_FALSE(m.IsPlaying(1));
  EXPECT_FALSE(m.IsPlaying(2));
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(MixerTest, AMutedVoiceIsSilentWhateverItsVolume) {
  AudioVoice voice;
  voice.volume = 0.8f, voice.mute = true, voice.loop = true, voice.pitch = 1.5f;
  MixSettings s = DeviceAudioOutput::SettingsOf(voice);
  EXPECT_EQ(s.volume, 0);
  EXPECT_TRUE(s.loop);
  EXPECT_FLOAT_EQ(s.pitch, 1.5f);
}

}  // namespace
