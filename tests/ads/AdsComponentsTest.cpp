// The advertising components on the real whole-run objects (the AdsPersistent
// prefab): start-up by "block_ad", the interstitial waterfalls, network C's
// event texts, network B's wrapper, the ad dialog, the click detector, the
// identifier holder and network A's listener.
#include <gtest/gtest.h>

#include "ads/AdDialogHandler.h"
#include "ads/AdsIds.h"
#include "ads/ClickedDetactorAds.h"
#include "ads/InterstitialTrigger.h"
#include "ads/NetworkAListener.h"
#include "ads/NetworkBAds.h"
#include "ads/NetworkEBridge.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSupply.h"
#include "platform/ads/NetworkA.h"
#include "platform/ads/NetworkC.h"
#include "platform/ads/NetworkD.h"
#include "platform/ads/NetworkE.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/ads/AdsFixture.h"

namespace {

// A test that walks a table of rows calls Restart before each row when networks, log and settings
// must not carry over. The last two rows of the call-type table expect the same log line exactly
// once each, which holds only because the captured log starts anew.
class AdsComponentsTest : public AdsFixture {
 protected:
  // The whole-run objects, started, with the networks' first loads done.
  void StartNetworks(const std::string& fill, bool blockAd = true) {
    // The options go in before the prefab exists, because its components start the networks from
    // them.
    Configure(fill, blockAd);
    scene();
    MakeObject("Main Camera").AddComponent<Camera>();
    SceneLoader::InstantiatePrefab("AdsPersistent", nullptr);
    RunFor(1.2f, kFrame);
  }
  // Runs in the middle of a test body. The framework still calls TearDown once at the end, so each
  // SetUp keeps its pair. Objects, components and references taken before this call are gone and
  // must be fetched again.
  void Restart() {
    TearDown();
    SetUp();
  }
  // A trigger on a switched-off object, set up, then switched on.
  InterstitialTrigger& Trigger(CallType type, bool mybool = false) {
    GameObject& object = MakeObject("Trigger" + std::to_string(++triggers_));
    // Adding the component to an active object would run its switch-on code before CallTypeName
    // and mybool are set, and the waterfall would run for the wrong moment.
    object.SetActive(false);
    auto* trigger = object.AddComponent<InterstitialTrigger>();
    trigger->CallTypeName = type;
    trigger->mybool = mybool;
    object.SetActive(true);
    return *trigger;
  }
  // Stands in for whoever asked for a video. Its name is written to "ObjectToFind", where the
  // reward dispatch looks up the receiver, so a later call takes the rewards over from an earlier
  // one. The recorder comes back through the reference parameter.
  GameObject& Requester(const std::string& name, MessageRecorder*& recorder) {
    GameObject& object = MakeObject(name);
    recorder = object.AddComponent<MessageRecorder>();
    PlayerPrefs::SetString("ObjectToFind", name);
    return object;
  }
  int triggers_ = 0;
};

TEST_F(AdsComponentsTest, BlockAdDecidesWhichNetworksStart) {
  for (bool blockAd : {false, true}) {
    SCOPED_TRACE(blockAd);
    Restart();
    StartNetworks("ABCDE", blockAd);
    EXPECT_EQ(NetworkBAds::started(), blockAd);
    EXPECT_EQ(NetworkC::isInitialized(), blockAd);
    EXPECT_EQ(NetworkE::isInitialized(), blockAd);
    EXPECT_TRUE(NetworkD::isInitialized()) << "network D starts whatever the switch says";
    EXPECT_EQ(NetworkBAds::bannerView != nullptr, blockAd) << "no banner requested unless B started";
    // Without block_ad there is no banner view, so it may be dereferenced only in this branch.
    if (blockAd) {
      EXPECT_TRUE(NetworkBAds::bannerView->isShown());
    }
  }
}

TEST_F(AdsComponentsTest, EachCallTypeAsksTheNetworksInItsOrder) {
  struct Row {
    CallType type;
    bool mybool;
    const char* line;
  };
  // No network has an ad in these runs, so the waterfall goes through to its end and the log line
  // names each network asked, in order. The last row shows that mybool turns a Selection trigger
  // into the GameEnd waterfall, with network A asked for the other location.
  const Row rows[] = {
      {CallType::Selection, false, "interstitial Selection: asked A(Static), B, C, D, E"},
      {CallType::Pause, false, "interstitial Pause: asked C, B, D, E"},
      {CallType::GameEnd, false, "interstitial GameEnd: asked A(Game Loop End), B, C, D, E"},
      {CallType::Selection, true, "interstitial GameEnd: asked A(Game Loop End), B, C, D, E"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    Restart();
    StartNetworks("");
    Trigger(row.type, row.mybool);
    EXPECT_EQ(LogCount(row.line), 1) << Log::Captured();
  }
}

TEST_F(AdsComponentsTest, FirstMainMenuMomentWaitsThenRunsLaterOnesAtOnce) {
  StartNetworks("");
  InterstitialTrigger& first = Trigger(CallType::MainMenu);
  const std::string line = "interstitial MainMenu: asked A(Main Menu End), C, B, D, E";
  EXPECT_EQ(LogCount(line), 0);
  EXPECT_TRUE(first.IsInvoking("MainMenuDelay"));
  // The static flag drops as soon as the first trigger is switched on, not when its wait ends, so
  // a second main-menu moment during the wait would not count as the first.
  EXPECT_FALSE(InterstitialTrigger::firstTimeOnMainMenu);
  RunFor(first.delay + 0.1f, kFrame);
  EXPECT_EQ(LogCount(line), 1) << "the waterfall runs when the wait ends";
  // Off and on again is a new moment. The flag is already down, so the waterfall runs inside
  // SetActive and the count reaches 2 without a frame being run.
  first.gameObject()->SetActive(false);
  first.gameObject()->SetActive(true);
  EXPECT_EQ(LogCount(line), 2);
  first.gameObject()->SetActive(true);
  EXPECT_EQ(LogCount(line), 2) << "switching on what is on runs nothing";
}

TEST_F(AdsComponentsTest, WaterfallStopsAtTheFirstReadyNetworkAndPassesAnUnstartedB) {
  StartNetworks("C");
  Trigger(CallType::Pause);
  // The line break in the fragment matters: "asked C" alone would also match "asked C, B, D, E",
  // and the test could not tell that the waterfall stopped.
  EXPECT_TRUE(Logged("interstitial Pause: asked C\n"));
  EXPECT_NE(AdOverlay::Title().find("Network C · interstitial"), std::string::npos);

  Restart();
  // With block_ad off, B is noted as not started and passed over. C is not initialized either, but
  // it is still asked and listed plainly before D answers.
  StartNetworks("D", false);
  Trigger(CallType::GameEnd);
  EXPECT_TRUE(Logged("interstitial GameEnd: asked A(Game Loop End), B(not started), C, D\n"));
  EXPECT_NE(AdOverlay::Title().find("Network D · video"), std::string::npos);
}

TEST_F(AdsComponentsTest, NetworkEVideoFromAnInterstitialMomentNeverRewards) {
  StartNetworks("E");
  MessageRecorder* recorder = nullptr;
  // A receiver is registered so that a reward would have somewhere to go. The empty recorder at
  // the end then proves that no reward was sent, not that nobody could be found.
  Requester("Req", recorder);
  Trigger(CallType::Pause);
  ASSERT_NE(AdOverlay::Title().find("Network E"), std::string::npos);
  RunFor(AdSupply::kRewardedSeconds + 0.3f, kFrame);
  EXPECT_FALSE(AdOverlay::IsShowing());
  EXPECT_TRUE(recorder->received.empty());
  EXPECT_FALSE(Logged("Reward Received"));
}

TEST_F(AdsComponentsTest, NetworkCEventTexts) {
  struct Row {
    const char* text;
    int rewards;
    int loads;
  };
  // A reward text has three parts split by "|": the event, an amount and a currency. The amount
  // must be a number, so 10 and 2.5 pay while "ten" and an empty amount do not, and a text without
  // the third part is ignored. A paid reward also loads the next video; LOADFAILED loads one
  // without paying.
  const Row rows[] = {
      {"REWARDAPPROVEDINFO|10|Coins", 1, 1}, {"REWARDAPPROVEDINFO|2.5|Gems", 1, 1},
      {"LOADFAILED", 0, 1},                  {"REWARDAPPROVEDINFO|ten|Coins", 0, 0},
      {"REWARDAPPROVEDINFO|10", 0, 0},       {"REWARDAPPROVEDINFO||Coins", 0, 0},
      {"DISPLAYEDINTER", 0, 0},              {"VIDEOBEGAN", 0, 0},
      {"HIDDENINTER", 0, 0},                 {"LOADEDINTER", 0, 0},
  };
  StartNetworks("C");
  MessageRecorder* recorder = nullptr;
  Requester("Req", recorder);
  GameObject* bridge = Find("AdsPersistent/NetworkCBridge");
  // The rows share one start, so each clears the recorder and compares the number of load lines
  // before and after, not the totals.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    recorder->received.clear();
    const int loadsBefore = LogCount("network C: loading a rewarded video");
    bridge->SendMessage("onNetworkCEventReceived", Value{std::string(row.text)});
    EXPECT_EQ(recorder->Count("VideoWatched"), row.rewards);
    EXPECT_EQ(LogCount("network C: loading a rewarded video") - loadsBefore, row.loads);
  }
}

TEST_F(AdsComponentsTest, NetworkBInterstitialReadinessAndShowingRequestTheNextOne) {
  StartNetworks("");
  auto first = NetworkBAds::interstitial;
  // Asking is not a plain query: when the current interstitial has not loaded, the call answers
  // false and puts a new request in its place. The order of the calls and of the copies taken
  // between them is therefore part of the test.
  EXPECT_FALSE(NetworkBAds::IsInterstitialReady());
  auto second = NetworkBAds::interstitial;
  EXPECT_NE(second, first) << "a new one is loading";
  EXPECT_FALSE(NetworkBAds::IsInterstitialReady());
  EXPECT_NE(NetworkBAds::interstitial, second) << "asked again before it loaded: yet another";

  Restart();
  StartNetworks("B");
  auto loaded = NetworkBAds::interstitial;
  ASSERT_TRUE(NetworkBAds::IsInterstitialReady());
  // A loaded interstitial survives the question; only an unloaded one is replaced by it.
  EXPECT_EQ(NetworkBAds::interstitial, loaded);
  NetworkBAds::ShowInterstitial();
  EXPECT_NE(AdOverlay::Title().find("Network B · interstitial"), std::string::npos);
  // Showing replaces the static at once, so after ShowInterstitial it no longer refers to the ad
  // on screen.
  EXPECT_NE(NetworkBAds::interstitial, loaded);
  EXPECT_FALSE(NetworkBAds::interstitial->IsLoaded()) << "the next one loads while this one is on screen";
  RunFor(AdSupply::kInterstitialSeconds + 0.2f, kFrame);
  EXPECT_TRUE(Logged("HandleInterstitialClosed event received"));
}

// The banner and the interstitial each note, in words of their own, how their load ended.
TEST_F(AdsComponentsTest, NetworkBBannerAndInterstitialNoteHowTheirLoadsEnded) {
  struct Row {
    const char* fill;
    const char* banner;
    const char* interstitial;
  };
  const Row rows[] = {
      {"B", "HandleAdLoaded event received.", "HandleInterstitialLoaded event received."},
      {"", "HandleFailedToReceiveAd event received with message: ",
       "HandleInterstitialFailedToLoad event received with message: "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fill);
    Restart();
    StartNetworks(row.fill);
    EXPECT_TRUE(Logged(row.banner));
    EXPECT_TRUE(Logged(row.interstitial));
    // Each row also rules out the other outcome. Both failure texts contain "event received with
    // message" and both success texts end in "Loaded event received.", so one fragment covers the
    // banner and the interstitial together.
    EXPECT_FALSE(Logged(row.fill[0] ? "event received with message" : "Loaded event received."));
  }
}

TEST_F(AdsComponentsTest, AdDialogStopsButtonsAtOnceAndMovesTheBannerWithTheDialog) {
  for (bool promotion : {false, true}) {
    SCOPED_TRACE(promotion);
    Restart();
    StartNetworks("B");
    if (promotion) PlayerPrefs::SetString("CanShowPromotionBanner", "YES");
    GameObject& button = MakeObject("Button");
    auto* collider = button.AddComponent<BoxCollider2D>();
    auto* detector = button.AddComponent<ClickedDetactorAds>();
    GameObject& dialog = MakeObject("AdDialog");
    // The closing animation shrinks this child, not the dialog itself, so the dialog needs one for
    // the scale checks below.
    GameObject& body = MakeObject("Body", &dialog);
    dialog.SetActive(false);
    GameObject& mainBanner = MakeObject("MainBanner");
    auto* handler = MakeObject("Handler").AddComponent<AdDialogHandler>();
    handler->Buttons = {ObjectRef(&button)};
    handler->adDialog.Reset(&dialog);
    handler->mainBanner.Reset(&mainBanner);
    // Kept from before the dialog opens, to tell later whether the same view is still in use or a
    // new one was requested.
    auto banner = NetworkBAds::bannerView;
    ASSERT_TRUE(banner->isShown());

    handler->ShowAdDialogHelper();
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(detector->enabled());
    // The buttons stop in the call itself, but the dialog appears about a second later: still off
    // after 0.9 s, on after 1.1 s.
    RunFor(0.9f, kFrame);
    EXPECT_FALSE(dialog.activeSelf());
    RunFor(0.2f, kFrame);
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_EQ(banner->isShown(), promotion) << "network B's banner hides unless the promotion banner serves";
    EXPECT_EQ(mainBanner.activeSelf(), !promotion);

    handler->HideAdDialogHelper();
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(detector->enabled());
    // Closing takes about half a second. After 0.25 s the body is already smaller while the dialog
    // is still on; after 0.55 s the body is at scale 0 in x and y and the dialog is off. The
    // buttons work again from the start of the closing.
    RunFor(0.25f, kFrame);
    EXPECT_LT(body.transform.localScale.x, 1);
    EXPECT_TRUE(dialog.activeSelf());
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(body.transform.localScale, (Vec3{0, 0, 1}));
    // Without the promotion banner the hidden view is dropped for a new one. With it, network B's
    // banner was never hidden and the same view stays.
    EXPECT_EQ(NetworkBAds::bannerView != banner, !promotion) << "a new banner view is requested";
    EXPECT_TRUE(mainBanner.activeSelf());
  }
}

TEST_F(AdsComponentsTest, ClickDetectorTakesOnlyOneFingerThatBeganOnTheObject) {
  struct Row {
    const char* what;
    std::function<void()> touch;
    int clicks;
  };
  const Vec2 on{640, 360}, off{100, 100};
  // The touches are stored as functions because they must be queued after the button exists. The
  // single frame inside the sliding and second-finger rows makes the first event count before the
  // next one arrives. The held touch lasts several frames and still gives one click.
  const std::vector<Row> rows = {
      {"a touch that begins on it", [&] { Input::QueuePointerDown(0, on); }, 1},
      {"a touch held on it", [&] { Input::QueuePointerDown(0, on); Frames(3, kFrame); }, 1},
      {"a touch sliding onto it", [&] { Input::QueuePointerDown(0, off); Frames(1, kFrame); Input::QueuePointerMove(0, on); }, 0},
      {"with a second finger down", [&] { Input::QueuePointerDown(1, off); Frames(1, kFrame); Input::QueuePointerDown(0, on); }, 0},
      {"no touch", [] {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    scene();
    // The detector needs a camera to relate a screen position to the object in the world. No
    // network is started here.
    MakeObject("Main Camera").AddComponent<Camera>();
    auto* target = MakeObject("Target").AddComponent<MessageRecorder>();
    GameObject& button = MakeObject("Button");
    // Off until the receiver and its message are set, as the detector does its set-up when
    // switched on.
    button.SetActive(false);
    auto* detector = button.AddComponent<ClickedDetactorAds>();
    detector->TragetObject.Reset(target->gameObject());
    detector->SendMessageToTraget = "PanelOff";
    button.SetActive(true);
    ASSERT_NE(button.GetComponent<BoxCollider2D>(), nullptr) << "added when switched on";
    Frames(1, kFrame);
    row.touch();
    Frames(2, kFrame);
    EXPECT_EQ(target->Count("PanelOff"), row.clicks);
  }
}

TEST_F(AdsComponentsTest, IdentifiersPickTheAccountKeyAndBuildTheStoreAddress) {
  struct Row {
    int account;
    const char* key;
  };
  // Account 0 picks key A and account 1 picks key B. A value that is neither, here 7, leaves the
  // static key as it was, which is why "earlier" is written first.
  for (Row row : {Row{0, "key-of-A"}, Row{1, "key-of-B"}, Row{7, "earlier"}}) {
    SCOPED_TRACE(row.account);
    Restart();
    scene();
    AdsIds::networkCSdkKey = "earlier";
    GameObject& object = MakeObject("AdsIds");
    object.SetActive(false);
    auto* ids = object.AddComponent<AdsIds>();
    ids->accountType = static_cast<Account>(row.account);
    ids->networkCKeyAccountA = "key-of-A";
    ids->networkCKeyAccountB = "key-of-B";
    ids->storeAppDetails = "https://store.example/details?id=";
    ids->networkDId = "1234";
    ids->networkBBanner = "banner-unit";
    ids->networkEPlacementId = "placement";
    object.SetActive(true);
    EXPECT_EQ(AdsIds::networkCSdkKey, row.key);
    EXPECT_EQ(AdsIds::appId, "https://store.example/details?id=" + Application::identifier());
    EXPECT_EQ(NetworkBAds::bannerID, "banner-unit");
    EXPECT_EQ(NetworkEBridge::networkEPlacementID, "placement");
    // Switching the object on also starts network D, so networkDId has to be filled in before
    // that.
    EXPECT_TRUE(NetworkD::isInitialized());
  }
}

TEST_F(AdsComponentsTest, NetworkAListenerHearsAll26CallbacksWhileActive) {
  // Adds up the live subscriptions: 5 single callbacks plus 7 for each of 3 kinds gives 26. A
  // callback added to NetworkA must be added here too, or it goes uncounted.
  auto count = [] {
    NetworkA::Callbacks& c = NetworkA::callbacks();
    size_t n = c.didCompleteRewardedVideo.count() + c.didFailToRecordClick.count() + c.didCacheInPlay.count() +
               c.didFailToLoadInPlay.count() + c.didPauseClickForConfirmation.count();
    for (NetworkA::KindCallbacks* k : {&c.interstitial, &c.moreApps, &c.rewardedVideo})
      n += k->didFailToLoad.count() + k->didDismiss.count() + k->didClose.count() + k->didClick.count() +
           k->didCache.count() + k->shouldDisplay.count() + k->didDisplay.count();
    return n;
  };
  GameObject& object = MakeObject("Listener");
  object.AddComponent<NetworkAListener>();
  EXPECT_EQ(count(), 26u);
  EXPECT_TRUE(NetworkA::callbacks().moreApps.shouldDisplay.Ask("Static"));
  NetworkA::callbacks().didCompleteRewardedVideo.Emit("Static", 10);
  EXPECT_TRUE(Logged("didCompleteRewardedVideo: Static, 10"));
  // The listener only logs a completed video; paying is not its part.
  EXPECT_FALSE(Logged("Reward Received"));
  // Switching off must remove each subscription, or network A would go on calling a listener that
  // is off.
  object.SetActive(false);
  EXPECT_EQ(count(), 0u);
}

}  // namespace
