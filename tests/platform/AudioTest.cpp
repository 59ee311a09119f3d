/*
 * Steps audio sources through the engine frame by frame and checks their position, heard volume
 * and state, and what an output device is told about them. A typical test makes a source, calls
 * `Play`, runs frames of 0.1 s and compares the position with the time passed. Starts, changes and
 * stops reach the device while a frame runs, so those tests need a frame between an action and its
 * check; detaching the device is the exception and reports at once. The last tests cover clips
 * found by name, directly and from scene data.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "tests/support/TestEngine.h"

namespace {

// A clip of exactly `seconds` at a low rate, so lengths are exact.
AudioClipRef Tone(float seconds) {
  PcmClip pcm;
  pcm.sampleRate = 100;
  pcm.channels = 1;
  // Adding 0.5 before the cast rounds to the nearest sample instead of cutting down: 0.45 s gives
  // 45 samples, which at 100 per second is 0.45 s again.
  pcm.samples.assign(static_cast<size_t>(seconds * 100 + 0.5f), 1000);
  return AudioClip::FromPcm("tone", pcm);
}

// The front end's side of the contract, written down as it is told.
class RecordingOutput : public AudioOutput {
 public:
  // Calls are kept by name in the order they arrive, while `last` holds the voice of the latest
  // start or change. A stop brings only an id and leaves `last` as it was.
  std::vector<std::string> calls;
  AudioVoice last;
  void Start(const AudioVoice& v) override { Record("start", v); }
  void Change(const AudioVoice& v) override { Record("change", v); }
  void Stop(uint64_t) override { calls.push_back("stop"); }

 private:
  void Record(const char* what, const AudioVoice& v) {
    calls.push_back(what);
    last = v;
  }
};

// Starts its object's audio source from Update, as the game's components do.
class PlayInFirstUpdate : public Component {
  SPINNER_COMPONENT(PlayInFirstUpdate)
 public:
  void Update() override {
    // The flag limits this to one call; playing again in every update would keep rewinding the
    // source to zero.
    if (!done_) gameObject()->GetComponent<AudioSource>()->Play();
    done_ = true;
  }

 private:
  bool done_ = false;
};
void PlayInFirstUpdate::Reflect(TypeBuilder<PlayInFirstUpdate>&) {}
SPINNER_REGISTER_COMPONENT(PlayInFirstUpdate)

class AudioTest : public TestEngine {
 protected:
  // Every source sits on its own object, but the objects share one name, so tests keep the
  // returned reference instead of looking a source up.
  AudioSource& MakeSource(AudioClipRef clip, bool loop = false) {
    GameObject& object = MakeObject("Speaker");
    auto* s = object.AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return *s;
  }
  AudioSystem& audio() { return *engine().GetSystem<AudioSystem>(); }
};

TEST_F(AudioTest, OneShotStopsAtItsEndAndLoopWrapsAround) {
  AudioSource& once = MakeSource(Tone(0.45f));
  AudioSource& looped = MakeSource(Tone(0.45f), true);
  once.Play();
  looped.Play();
  // Four frames reach 0.4 s, inside the 0.45 s clip; the fifth would reach 0.5, so the one-shot
  // stops and its position returns to 0. After eight frames the loop stands at 0.8 - 0.45 = 0.35
  // s: the part beyond the end is carried into the next round, not dropped.
  Frames(4, 0.1f);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 0.4f, 1e-5);
  Frames(1, 0.1f);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.time(), 0);
  Frames(3, 0.1f);
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.time(), 0.8f - 0.45f, 1e-5);
}

TEST_F(AudioTest, PlaysOnUnscaledTimeAtItsPitch) {
  AudioSource& normal = MakeSource(Tone(10));
  AudioSource& fast = MakeSource(Tone(10));
  fast.pitch = 2;
  normal.Play();
  fast.Play();
  Time::timeScale = 0;  // a paused game still has its music
  // Five frames of 0.1 s move the normal source by 0.5 s and the one with pitch 2 by 1.0 s,
  // although scaled time stands still.
  Frames(5, 0.1f);
  EXPECT_NEAR(normal.time(), 0.5f, 1e-5);
  EXPECT_NEAR(fast.time(), 1.0f, 1e-5);
}

TEST_F(AudioTest, TheFrameThatStartsASourceDoesNotMoveItOn) {
  AudioSource& betweenFrames = MakeSource(Tone(10));
  AudioSource& inUpdate = MakeSource(Tone(10));
  // The frame's 0.1 s is already over when `Update` calls `Play`. Counting it would skip the first
  // tenth of a second of the sound.
  inUpdate.gameObject()->AddComponent<PlayInFirstUpdate>();
  betweenFrames.Play();
  Frames(1, 0.1f);
  EXPECT_NEAR(betweenFrames.time(), 0.1f, 1e-5) << "started before the frame: the frame counts";
  ASSERT_TRUE(inUpdate.isPlaying());
  EXPECT_EQ(inUpdate.time(), 0) << "started during the frame: it begins next frame";
  Frames(1, 0.1f);
  EXPECT_NEAR(inUpdate.time(), 0.1f, 1e-5);
}

TEST_F(AudioTest, PlayRestartsPauseHoldsAndStopRewinds) {
  AudioSource& s = MakeSource(Tone(10));
  s.Play();
  Frames(3, 0.1f);
  s.Play();
  EXPECT_EQ(s.time(), 0);
  Frames(2, 0.1f);
  // The position is 0.2 here, as the second play discarded the first 0.3 s. It holds through five
  // paused frames and goes on to 0.3 after one more, whereas stopping puts it back to 0.
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  Frames(5, 0.1f);
  EXPECT_NEAR(s.time(), 0.2f, 1e-5);
  s.UnPause();
  Frames(1, 0.1f);
  EXPECT_NEAR(s.time(), 0.3f, 1e-5);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioTest, HeardVolumeCombinesVolumeMuteAndListener) {
  struct Case {
    float volume;
    bool mute;
    float listener;
    float heard;
  };
  // Heard volume is the source's volume times the listener's, as in 0.5 * 0.5 = 0.25, kept between
  // 0 and 1: 1.5 is heard as 1 and -1 as 0. Mute gives 0 whatever the other two are.
  const Case cases[] = {
      {1, false, 1, 1},      {0.5f, false, 1, 0.5f}, {0.5f, false, 0.5f, 0.25f},
      {0.5f, true, 1, 0},    {1, false, 0, 0},       {1.5f, false, 1, 1},
      {-1, false, 1, 0},
  };
  AudioSource& s = MakeSource(Tone(10));
  s.Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " mute " << c.mute << " listener " << c.listener);
    s.volume = c.volume;
    s.mute = c.mute;
    AudioListener::volume = c.listener;
    EXPECT_FLOAT_EQ(s.audibleVolume(), c.heard);
    auto voices = audio().Voices();
    // A source that is muted or at volume 0 stays in the list of voices, so it keeps its place and
    // can be heard again without a new start.
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0].volume, c.heard);
    EXPECT_EQ(voices[0].mute, c.mute);
  }
}

TEST_F(AudioTest, SwitchingOffStopsAndPlayOnAwakePlaysOnSwitchingOn) {
  GameObject& object = MakeObject("Music");
  // Switched off before the source is added, so that play-on-awake cannot start it ahead of the
  // refused `Play`.
  engine().SetActive(object, false);
  auto* s = object.AddComponent<AudioSource>();
  s->clip = Tone(10);
  s->loop = true;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Logged("cannot play the switched-off source Music"));

  engine().SetActive(object, true);
  EXPECT_TRUE(s->isPlaying()) << "plays on awake";
  Frames(2, 0.1f);
  engine().SetActive(object, false);
  EXPECT_FALSE(s->isPlaying());

  // The source was playing when it was switched off, yet stays silent when switched on again: only
  // play-on-awake starts it, and the earlier playback is not resumed.
  s->playOnAwake = false;
  engine().SetActive(object, true);
  EXPECT_FALSE(s->isPlaying());
  s->clip = nullptr;
  s->Play();  // a source without a clip is silent
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DeviceIsToldWhatToStartChangeAndStop) {
  RecordingOutput device;
  audio().SetOutput(&device);
  AudioSource& s = MakeSource(Tone(0.25f));
  s.Play();
  Frames(1, 0.1f);
  ASSERT_EQ(device.calls, (std::vector<std::string>{"start"}));
  EXPECT_EQ(device.last.id, s.voiceId());
  EXPECT_EQ(device.last.clip, s.clip);
  EXPECT_EQ(device.last.position, 0) << "started at the beginning";

  Frames(1, 0.1f);
  EXPECT_EQ(device.calls.size(), 1u) << "nothing changed, nothing said";

  AudioListener::volume = 0;  // the music switch silences everything
  // This third frame brings the source to 0.3 s, past the end of the 0.25 s clip. The device hears
  // of the volume change in the same frame, but of the stop only in the next one.
  Frames(1, 0.1f);
  ASSERT_EQ(device.calls.back(), "change");
  EXPECT_EQ(device.last.volume, 0);

  EXPECT_FALSE(s.isPlaying()) << "0.3 s: past the end of the clip";
  Frames(1, 0.1f);
  EXPECT_EQ(device.calls.back(), "stop");
}

TEST_F(AudioTest, DeviceRestartsOnPlayAndStopsDestroyedOrDetachedSources) {
  RecordingOutput device;
  AudioSource& s = MakeSource(Tone(10), true);
  s.Play();
  Frames(3, 0.1f);
  audio().SetOutput(&device);  // attached while playing: picks it up where it is
  Frames(1, 0.1f);
  ASSERT_EQ(device.calls, (std::vector<std::string>{"start"}));
  EXPECT_NEAR(device.last.position, 0.3, 1e-5);

  // Playing a source that is already sounding must reach the device as a new start from 0.
  // Reported as a change, it would leave the device at the old position.
  s.Play();
  Frames(1, 0.1f);
  EXPECT_EQ(device.calls.back(), "start");
  EXPECT_EQ(device.last.position, 0);

  engine().Destroy(s.gameObject());
  Frames(2, 0.1f);
  EXPECT_EQ(device.calls.back(), "stop");

  AudioSource& other = MakeSource(Tone(10), true);
  other.Play();
  Frames(1, 0.1f);
  const size_t told = device.calls.size();
  // Detaching stops the voices the device still holds straight away. No frame runs before the
  // check, and the count goes up by exactly one because `other` is the only source left.
  audio().SetOutput(nullptr);
  ASSERT_EQ(device.calls.size(), told + 1);
  EXPECT_EQ(device.calls.back(), "stop");
}

TEST_F(AudioTest, ClipNamesResolveToTheSynthesisedSounds) {
  for (const std::string& name : Synth::Names()) {
    if (name.starts_with("music_")) continue;  // same path, but slow to synthesise twice
    SCOPED_TRACE(name);
    AudioClipRef clip = AudioClip::Named(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    // The samples are synthesised a second time for comparison, so the synthesiser must give the
    // same result for the same name on each call.
    EXPECT_EQ(clip->pcm().samples, Synth::Make(name).samples);
    EXPECT_GT(clip->length(), 0);
    EXPECT_EQ(AudioClip::Named(name), clip) << "made once per name";
  }
  EXPECT_EQ(AudioClip::Named("kazoo"), nullptr);
  EXPECT_TRUE(Logged("AudioClip: no sound named \"kazoo\""));
}

// A named clip knows its length before its samples exist, and the samples,
// made on first use or by the background preparation, are the synthesiser's.
TEST_F(AudioTest, NamedClipsTellTheirLengthBeforeTheirSamplesAreMade) {
  std::vector<AudioClipRef> clips;
  for (const std::string& name : Synth::Names()) {
    AudioClipRef clip = AudioClip::Named(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->ready()) << name << ": nothing asked for its samples yet";
    clips.push_back(clip);
  }
  // Preparation starts only after every clip has been checked as not ready; once the thread runs,
  // a clip may become ready at any moment.
  AudioClip::PrepareInBackground();
  for (const AudioClipRef& clip : clips) {
    SCOPED_TRACE(clip->name);
    const PcmClip made = Synth::Make(clip->name);
    EXPECT_EQ(clip->length(), made.Seconds());
    EXPECT_EQ(Synth::Seconds(clip->name), made.Seconds());
    // `pcm()` returns only when the samples exist, whichever thread makes them, so `ready()` must
    // be true right after it.
    EXPECT_EQ(clip->pcm().samples, made.samples) << "waits for the background thread when it is on it";
    EXPECT_TRUE(clip->ready());
  }
  EXPECT_EQ(Synth::Seconds("kazoo"), 0.f);
}

TEST_F(AudioTest, SceneDataNamesClipsAndAnUnknownOneIsLogged) {
  scene();
  // "Odd" names an unknown clip and also sets `loop`. The bad name must leave the clip null and be
  // logged, while the rest of the component is still read.
  nlohmann::json data = nlohmann::json::parse(R"({
    "name": "Sounds",
    "children": [
      {"name": "Coin", "components": [{"type": "AudioSource", "clip": "coin", "playOnAwake": false, "volume": 0.5}]},
      {"name": "Odd", "components": [{"type": "AudioSource", "clip": "kazoo", "loop": true}]},
      {"name": "Ear", "components": [{"type": "AudioListener"}]}
    ]
  })");
  GameObject* root = SceneLoader::InstantiateJson(data, nullptr, "test");
  ASSERT_NE(root, nullptr);
  auto* coin = root->Find("Coin")->GetComponent<AudioSource>();
  auto* odd = root->Find("Odd")->GetComponent<AudioSource>();
  ASSERT_NE(coin, nullptr);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(coin->clip, AudioClip::Named("coin"));
  EXPECT_FALSE(coin->isPlaying());
  EXPECT_FLOAT_EQ(coin->volume, 0.5f);
  EXPECT_EQ(odd->clip, nullptr);
  EXPECT_TRUE(odd->loop);
  EXPECT_TRUE(Logged("AudioSource.clip: no sound named \"kazoo\""));
  EXPECT_NE(root->Find("Ear")->GetComponent<AudioListener>(), nullptr);
}

}  // namespace
