// The simulated advertising networks: fill and loading time, the rewarded
// outcomes, the full-screen overlay that takes the input, banners, event
// texts, and answers that always come in a later frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSupply.h"
#include "platform/ads/NetworkA.h"
#include "platform/ads/NetworkB.h"
#include "platform/ads/NetworkC.h"
#include "platform/ads/NetworkD.h"
#include "platform/ads/NetworkE.h"
#include "platform/ads/RemoteSettings.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/SettingCodec.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "tests/support/TestEngine.h"

// Receives network C's event texts the way the game's bridge does.
class EventTextRecorder : public Component {
  // The test hands NetworkC only the object's name, so the op registered under Reflect's text is
  // what makes the handler reachable. Renaming the method without the matching text leaves `texts`
  // empty.
  SPINNER_COMPONENT(EventTextRecorder)
 public:
  std::vector<std::string> texts;
  void onNetworkCEventReceived(std::string text) { texts.push_back(std::move(text)); }
};
void EventTextRecorder::Reflect(TypeBuilder<EventTextRecorder>& t) {
  t.Op("onNetworkCEventReceived", &EventTextRecorder::onNetworkCEventReceived);
}
SPINNER_REGISTER_COMPONENT(EventTextRecorder)

namespace {

constexpr float kFrame = 1.0f / 60;
// Parentheses matter here: they give 86 times 'k'. With braces the same two arguments would be a
// list of characters, and the key would be just "Vk", since 86 is the code of 'V'.
const std::string kSdkKey(86, 'k');
// The form that IsAdUnitId accepts: the prefix "nb-app-pub-", sixteen digits, a slash and ten
// digits. The list of bad ids further down breaks one or more of these parts at a time.
const std::string kUnit = "nb-app-pub-1234567890123456/1234567890";

// One network's way of asking for an advertisement and of telling it is there.
struct NetworkCase {
  char letter;
  // Does the whole set-up its network needs, settings or key included, because it runs straight
  // after a Restart.
  std::function<void()> request;
  std::function<bool()> ready;
};

// Network B's advertisement is an object rather than a named place, so its two functions share the
// caller's pointer by reference. `b` has to outlive the returned list, and `request` must run
// before `ready`, which dereferences the pointer.
std::vector<NetworkCase> Networks(std::shared_ptr<NetworkB::InterstitialAd>& b) {
  return {
      {'A', [] { NetworkA::settings() = {"app", "signature"}; NetworkA::cacheInterstitial("Static"); },
       [] { return NetworkA::hasInterstitial("Static"); }},
      {'B', [&b] { b = std::make_shared<NetworkB::InterstitialAd>(kUnit); b->LoadAd({}); },
       [&b] { return b->IsLoaded(); }},
      {'C', [] { NetworkC::setSdkKey(kSdkKey); NetworkC::initializeSdk(); NetworkC::loadRewardedVideo(); },
       [] { return NetworkC::isRewardedVideoReady(); }},
      {'D', [] { NetworkD::Initialize("game", false); }, [] { return NetworkD::IsReady("rewardedVideo"); }},
      {'E', [] { NetworkE::init("app-key", {"video"}); }, [] { return NetworkE::isAdAvailable("video"); }},
  };
}

class SimulatedNetworksTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    scene();
  }
  // A fresh engine inside one test, for tables of cases.
  void Restart() {
    // Keeps the calls in pairs: the framework's own SetUp comes before and its own TearDown after
    // whatever number of restarts a test makes. Set options, handlers and objects up after this
    // call, as the tests here do, and keep no pointers into the engine across it.
    TearDown();
    SetUp();
  }
  // One letter for each network that has something to show: "ABCDE" fills all five, an empty text
  // none.
  void Fill(const std::string& letters) { LaunchOptions::Current().adsFill = letters; }
  void Reward(const std::string& outcome) { LaunchOptions::Current().adsReward = outcome; }
};

TEST_F(SimulatedNetworksTest, EachNetworkIsReadyAfterLoadingOnlyWithFillAndInternet) {
  struct Row {
    const char* fill;
    bool online;
  };
  // Three rows times five networks make fifteen cases. Only the five of the first row may end
  // ready, as the other rows take away the fill or the connection.
  for (Row row : {Row{"ABCDE", true}, Row{"", true}, Row{"ABCDE", false}}) {
    std::shared_ptr<NetworkB::InterstitialAd> b;
    for (const NetworkCase& net : Networks(b)) {
      SCOPED_TRACE(std::string(1, net.letter) + " fill=" + row.fill + (row.online ? " online" : " offline"));
      Restart();
      Fill(row.fill);
      Application::SetInternetReachable(row.online);
      net.request();
      EXPECT_FALSE(net.ready()) << "loading takes time";
      // The extra 0.1 s is six frames, so that rounding in the sum of frame times cannot leave the
      // load a frame short.
      RunFor(AdSupply::kLoadSeconds + 0.1f, kFrame);
      // `*row.fill` is the first character of the text, which is the terminating zero when no
      // network has fill.
      EXPECT_EQ(net.ready(), row.online && *row.fill != 0);
      // Set back after each case so that an offline one does not leak into the next. The checks
      // above are EXPECTs, which do not return, so this line is reached even when one fails.
      Application::SetInternetReachable(true);
    }
  }
}

TEST_F(SimulatedNetworksTest, RewardedOutcomeDecidesNetworkDsResultAndAFailureComesInALaterFrame) {
  struct Row {
    const char* outcome;
    NetworkD::ShowResult result;
    // Whether the overlay is up right after Show. A failed outcome puts none up, yet its result
    // still has to arrive through the callback.
    bool overlay;
  };
  for (Row row : {Row{"finished", NetworkD::ShowResult::Finished, true},
                  Row{"skipped", NetworkD::ShowResult::Skipped, true},
                  Row{"failed", NetworkD::ShowResult::Failed, false}}) {
    SCOPED_TRACE(row.outcome);
    Restart();
    Reward(row.outcome);
    NetworkD::Initialize("game", false);
    RunFor(1, kFrame);
    std::vector<NetworkD::ShowResult> results;
    // The callback keeps a reference to `results`, so the one answer has to come before this row
    // ends and the vector goes.
    NetworkD::Show("rewardedVideo", {[&](NetworkD::ShowResult r) { results.push_back(r); }});
    EXPECT_TRUE(results.empty()) << "never inside the call";
    EXPECT_EQ(AdOverlay::IsShowing(), row.overlay);
    RunFor(AdSupply::kRewardedSeconds + 0.2f, kFrame);
    // An ASSERT, because `results[0]` below must not be read when no answer came. It leaves the
    // test, so the remaining rows are not tried.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], row.result);
    EXPECT_FALSE(AdOverlay::IsShowing());
  }
}

TEST_F(SimulatedNetworksTest, NetworkEFinishedEventTellsWhetherTheVideoWasWatchedToTheEnd) {
  for (const char* outcome : {"finished", "skipped", "failed"}) {
    SCOPED_TRACE(outcome);
    Restart();
    Reward(outcome);
    std::vector<bool> completed;
    int started = 0;
    // Both handlers refer to locals of this pass, so the test counts on the next Restart to drop
    // them before another video plays.
    NetworkE::onAdStartedEvent().Add([&](const std::string&) { ++started; });
    NetworkE::onAdFinishedEvent().Add(
        [&](const std::string& id, NetworkE::AdFinishedResult r) {
          EXPECT_EQ(id, "video");
          completed.push_back(r.isCompletedView);
        });
    NetworkE::init("app-key", {"video"});
    RunFor(1, kFrame);
    NetworkE::playAd("video");
    RunFor(AdSupply::kRewardedSeconds + 0.2f, kFrame);
    ASSERT_EQ(completed.size(), 1u);
    // The outcome is made a std::string first, because comparing two `const char*` would compare
    // addresses instead of text.
    EXPECT_EQ(completed[0], std::string(outcome) == "finished");
    // A failed play still sends its finished event, with isCompletedView false, but no started
    // event before it.
    EXPECT_EQ(started, std::string(outcome) == "failed" ? 0 : 1);
    RunFor(1, kFrame);
    EXPECT_TRUE(NetworkE::isAdAvailable("video")) << "the next one loads after every play";
  }
}

TEST_F(SimulatedNetworksTest, OverlayTakesAllInputClosesItselfAndShowsOneAtATime) {
  int closed = 0;
  AdEnding how{};
  // The comma makes one statement of two effects: count the ending and remember which it was. The
  // count is what shows later that a single ending was reported.
  ASSERT_TRUE(AdOverlay::Show({"Network X", "interstitial", 2, false, false}, [&](AdEnding e) { ++closed, how = e; }));
  // Refused by its return value while the first is up, so its null callback is not needed and the
  // first overlay goes on with its own.
  EXPECT_FALSE(AdOverlay::Show({"Network Y", "interstitial", 2, false, false}, nullptr));
  Frames(1, kFrame);
  EXPECT_NE(engine().FindByName("AdOverlay"), nullptr);
  Input::QueueBackKeyPress();
  Frames(2, kFrame);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape)) << "the game sees nothing";
  EXPECT_EQ(closed, 0) << "the back key closes only once the close control shows";
  // Three frames have passed, 0.05 s of the 2 s. The 1.95 s left still read as 2, so the countdown
  // does not round down.
  EXPECT_NE(AdOverlay::Status().find("Closes in 2"), std::string::npos) << AdOverlay::Status();
  // Brings the total to about 2.05 s, just past the overlay's length, without any input that could
  // have closed it.
  RunFor(2, kFrame);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(how, AdEnding::Completed);
  // The overlay's object is looked for a frame after the ending, not in the same frame as the
  // callback.
  Frames(1, kFrame);
  EXPECT_EQ(engine().FindByName("AdOverlay"), nullptr);
}

TEST_F(SimulatedNetworksTest, OverlayEndsEarlyByBackKeyAndByATapThroughOnAnInterstitial) {
  AdEnding how{};
  AdOverlay::Show({"Network X", "interstitial", 3, false, false}, [&](AdEnding e) { how = e; });
  // Waits until the close control is there but stays within the 3 s length, so that the ending can
  // only come from the key.
  RunFor(AdSupply::kCloseControlAfter + 0.1f, kFrame);
  Input::QueueBackKeyPress();
  Frames(2, kFrame);
  EXPECT_FALSE(AdOverlay::IsShowing());
  EXPECT_EQ(how, AdEnding::Closed);

  // Possible only because the first overlay has ended, since a second one is refused while another
  // is up.
  AdOverlay::Show({"Network X", "interstitial", 3, false, false}, [&](AdEnding e) { how = e; });
  Frames(2, kFrame);
  Input::QueuePointerDown(0, {640, 360});
  Frames(1, kFrame);
  EXPECT_EQ(Input::touchCount(), 0) << "the touch was the advertisement's";
  EXPECT_EQ(how, AdEnding::Clicked);

  bool ended = false;
  // Differs from the interstitials above in its kind and its two flags. The same tap that ended
  // the one before must leave this one running.
  AdOverlay::Show({"Network X", "rewarded video", 3, true, true}, [&](AdEnding) { ended = true; });
  Frames(2, kFrame);
  Input::QueuePointerDown(0, {640, 360});
  Frames(2, kFrame);
  EXPECT_FALSE(ended) << "a video plays on when tapped";
}

TEST_F(SimulatedNetworksTest, NetworkCSendsItsEventTextsToTheNamedObjectInLaterFrames) {
  // The object's name must equal the one passed to setEventReceiver below, which is all that links
  // the sender to this recorder.
  auto* recorder = MakeObject("Receiver").AddComponent<EventTextRecorder>();
  NetworkC::setSdkKey(kSdkKey);
  NetworkC::initializeSdk();
  NetworkC::setEventReceiver("Receiver");
  NetworkC::loadRewardedVideo();
  NetworkC::preloadInterstitial();
  RunFor(1, kFrame);
  // Both loads run side by side within the second, and their texts come in the order the loads
  // were asked for.
  EXPECT_EQ(recorder->texts, (std::vector<std::string>{"LOADEDREWARDED", "LOADEDINTER"}));
  recorder->texts.clear();
  NetworkC::showRewardedVideo();
  EXPECT_TRUE(recorder->texts.empty());
  RunFor(AdSupply::kRewardedSeconds + 0.2f, kFrame);
  // The order is part of what is checked: the reward is approved after the video stops and before
  // the overlay is reported hidden. Its text carries amount and currency between bars. No outcome
  // was set here, so the default one grants the reward.
  EXPECT_EQ(recorder->texts, (std::vector<std::string>{"DISPLAYEDREWARDED", "VIDEOBEGAN", "VIDEOSTOPPED",
                                                        "REWARDAPPROVEDINFO|10|Coins", "HIDDENREWARDED"}));
  EXPECT_FALSE(NetworkC::isRewardedVideoReady()) << "the network does not reload by itself";
}

TEST_F(SimulatedNetworksTest, NetworkCRefusesAMalformedKeyAndEveryLoadThenFails) {
  auto* recorder = MakeObject("Receiver").AddComponent<EventTextRecorder>();
  NetworkC::setSdkKey("short");
  NetworkC::initializeSdk();
  EXPECT_FALSE(NetworkC::isInitialized());
  NetworkC::setEventReceiver("Receiver");
  NetworkC::loadRewardedVideo();
  NetworkC::preloadInterstitial();
  RunFor(AdSupply::kFailedLoadSeconds + 0.1f, kFrame);
  // A refused key does not silence the network: each load still answers with its own failure text,
  // after the time for failed loads.
  EXPECT_EQ(recorder->texts, (std::vector<std::string>{"LOADFAILED", "LOADINTERFAILED"}));
}

TEST_F(SimulatedNetworksTest, NetworkCBannerSitsAtItsPositionCodes) {
  NetworkC::setSdkKey(kSdkKey);
  NetworkC::initializeSdk();
  NetworkC::showBanner(NetworkC::kCenter, NetworkC::kBottom);
  RunFor(1, kFrame);
  ASSERT_TRUE(NetworkC::isBannerShown());
  GameObject* strip = engine().FindByName("Strip");
  ASSERT_NE(strip, nullptr);
  // Centred: on a screen 1280 wide the left edge is (1280 - 320) / 2 = 480. The bottom position
  // gives y = 0, so y counts upwards. Dividing by 2.f keeps the half pixel of an odd width.
  EXPECT_EQ(strip->rect->screenRect, (Rect{(Screen::width - 320) / 2.f, 0, 320, 50}));
  NetworkC::hideBanner();
  EXPECT_FALSE(NetworkC::isBannerShown());
}

TEST_F(SimulatedNetworksTest, NetworkBChecksAdUnitFormAndPlacesASmartBannerAcrossTheBottom) {
  EXPECT_TRUE(NetworkB::IsAdUnitId(kUnit));
  for (const char* bad : {"", "nb-app-pub-123/456", "xx-app-pub-1234567890123456/1234567890",
                          "nb-app-pub-1234567890123456-1234567890", "nb-app-pub-123456789012345a/1234567890"})
    EXPECT_FALSE(NetworkB::IsAdUnitId(bad)) << bad;

  // A malformed id does not fail in the constructor. It is reported by OnAdFailedToLoad once a
  // load is asked for, so the handler goes on before LoadAd.
  NetworkB::BannerView refused("wrong", NetworkB::AdSize::Banner(), NetworkB::AdPosition::Top);
  std::string failure;
  refused.OnAdFailedToLoad.Add([&](const std::string& m) { failure = m; });
  NetworkB::BannerView smart(kUnit, NetworkB::AdSize::SmartBanner(), NetworkB::AdPosition::Bottom);
  int loaded = 0;
  smart.OnAdLoaded.Add([&] { ++loaded; });
  refused.LoadAd({});
  smart.LoadAd({});
  RunFor(1.2f, kFrame);
  EXPECT_NE(failure.find("Invalid ad unit id"), std::string::npos);
  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(smart.isShown()) << "a loaded banner shows at once";
  GameObject* strip = engine().FindByName("Strip");
  ASSERT_NE(strip, nullptr);
  // A smart banner takes the whole screen width, where the fixed one of network C stays 320 wide
  // and is centred.
  EXPECT_EQ(strip->rect->screenRect, (Rect{0, 0, static_cast<float>(Screen::width), 50}));
  // Hide only takes the banner out of sight, while Destroy removes its object, which is looked for
  // one frame later.
  smart.Hide();
  EXPECT_FALSE(smart.isShown());
  smart.Destroy();
  Frames(1, kFrame);
  EXPECT_EQ(engine().FindByName("Strip"), nullptr);
}

TEST_F(SimulatedNetworksTest, NetworkBInterstitialReportsItsCloseEvenWhenTheGameDroppedIt) {
  auto ad = std::make_shared<NetworkB::InterstitialAd>(kUnit);
  std::vector<std::string> events;
  // The handlers capture only `events`. Capturing `ad` would make the advertisement own itself,
  // and the reset below would no longer drop the last reference held by the test.
  ad->OnAdOpening.Add([&] { events.push_back("opening"); });
  ad->OnAdClosed.Add([&] { events.push_back("closed"); });
  ad->LoadAd({});
  RunFor(1, kFrame);
  ad->Show();
  // Lets go while the overlay is still up, so the "closed" event has to arrive without the caller
  // keeping the advertisement alive.
  ad.reset();
  RunFor(AdSupply::kInterstitialSeconds + 0.2f, kFrame);
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(SimulatedNetworksTest, NetworkAStartsOnlyWithItsSettingsAndAsksBeforeDisplaying) {
  std::vector<std::string> failures;
  NetworkA::callbacks().interstitial.didFailToLoad.Add(
      [&](const std::string& l, const std::string& e) { failures.push_back(l + ":" + e); });
  // Asked for before any settings are given, so it must end in the failure event with the session
  // error instead of a cached advertisement.
  NetworkA::cacheInterstitial("Static");
  RunFor(1.2f, kFrame);
  EXPECT_EQ(failures, (std::vector<std::string>{"Static:SESSION_NOT_STARTED"}));

  NetworkA::settings() = {"app", "signature"};
  NetworkA::cacheInterstitial("Static");
  RunFor(1, kFrame);
  ASSERT_TRUE(NetworkA::hasInterstitial("Static"));
  // Add returns the handler's id, which is needed to remove it again. Left in place, it would also
  // veto the second showInterstitial below.
  const int no = NetworkA::callbacks().interstitial.shouldDisplay.Add([](const std::string&) { return false; });
  NetworkA::showInterstitial("Static");
  EXPECT_FALSE(AdOverlay::IsShowing()) << "one handler said no";
  NetworkA::callbacks().interstitial.shouldDisplay.Remove(no);
  std::vector<std::string> shown;
  NetworkA::callbacks().interstitial.didDisplay.Add([&](const std::string& l) { shown.push_back("display " + l); });
  NetworkA::callbacks().interstitial.didDismiss.Add([&](const std::string& l) { shown.push_back("dismiss " + l); });
  NetworkA::callbacks().interstitial.didClose.Add([&](const std::string& l) { shown.push_back("close " + l); });
  // Works without caching again, so the vetoed attempt did not use up the advertisement.
  NetworkA::showInterstitial("Static");
  RunFor(AdSupply::kInterstitialSeconds + 0.2f, kFrame);
  EXPECT_EQ(shown, (std::vector<std::string>{"display Static", "dismiss Static", "close Static"}));
  EXPECT_FALSE(NetworkA::hasInterstitial("Static")) << "shown once, then cached again only on request";
}

TEST_F(SimulatedNetworksTest, RemoteSettingsAnswerFromTheCommandLineAndOtherwiseFalse) {
  // "other" is stored as false on purpose: asked with a default of true it must still answer
  // false, so a given value wins over the default.
  LaunchOptions::Current().remote = {{"block_ad", true}, {"other", false}};
  EXPECT_TRUE(RemoteSettings::GetBool("block_ad"));
  EXPECT_FALSE(RemoteSettings::GetBool("other", true));
  EXPECT_FALSE(RemoteSettings::GetBool("absent"));
  EXPECT_TRUE(RemoteSettings::GetBool("absent", true));
}

}  // namespace
