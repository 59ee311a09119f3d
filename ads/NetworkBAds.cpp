/*
 * Loads and shows network B's banner, interstitial and rewarded video from class-wide state
 * reached through static methods. Start marks the wrapper as started by filling networkBInstance
 * and then requests one ad of each kind; the request methods return at once while that handle is
 * empty. Events come back through handlers that log a line and keep the latest in outputMessage,
 * and a rewarded video also goes on to Data::RewardedAdWatched. The unit ids and the banner's
 * shape must be set before Start, which AdsIds does in Awake.
 */
#include "ads/NetworkBAds.h"

#include <exception>
#include <sstream>

#include "ads/AdsKeys.h"
#include "ads/Data.h"
#include "platform/ads/RemoteSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"

SPINNER_REGISTER_COMPONENT(NetworkBAds)

using namespace NetworkB;

namespace {

void Note(const std::string& line) {
  NetworkBAds::outputMessage = line;
  Log::Info(line);
}

// What a banner or an interstitial says as each of the five events they share arrives.
struct EventNotes {
  const char* loaded;
  const char* failed;  // followed by the network's message
  const char* opened;
  const char* closed;
  const char* left;
};

// Serves both ad types because they share these five events. The handlers copy the pointers out of
// `notes`, so the struct may be a temporary, but the texts must live as long as the handlers, as
// string literals do.
template <class Ad>
void NoteEvents(Ad& ad, const EventNotes& notes) {
  ad.OnAdLoaded.Add([line = notes.loaded] { Note(line); });
  ad.OnAdFailedToLoad.Add([line = notes.failed](const std::string& m) { Note(line + m); });
  ad.OnAdOpening.Add([line = notes.opened] { Note(line); });
  ad.OnAdClosed.Add([line = notes.closed] { Note(line); });
  ad.OnAdLeavingApplication.Add([line = notes.left] { Note(line); });
}

// Stream output keeps amounts short: 10.0 gives "10" and 2.5 gives "2.5", where std::to_string
// would write "10.000000".
std::string AmountText(double amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}

}  // namespace

void NetworkBAds::Reflect(TypeBuilder<NetworkBAds>& t) { t.Setting("rewardBasedAdUnit", &NetworkBAds::rewardBasedAdUnit); }

void NetworkBAds::Start() {
  if (!KeepAliveOnce(*this)) return;
  if (!RemoteSettings::GetBool(AdsKeys::BlockAd)) return;
  // Must come before the requests below: each of them checks started(), and with the handle still
  // empty none would do anything.
  networkBInstance.Reset(this);
  // Copied to a class-wide field because the static request method has no object whose setting it
  // could read.
  rewardUnit = rewardBasedAdUnit;
  DeriveBannerShape();
  RequestRewardBasedVideo();
  RequestBanner();
  RequestInterstitial();
}

// Translates the two scene enumerations into the network's own types and must run before
// RequestBanner, which reads both results. There is no default case: a number outside the list,
// such as 9, leaves adPosition or adSize as it was, which for the position is Bottom at first.
void NetworkBAds::DeriveBannerShape() {
  switch (bannerPosition) {
    case BannerPosition::Bottom: adPosition = AdPosition::Bottom; break;
    case BannerPosition::Top: adPosition = AdPosition::Top; break;
    case BannerPosition::TopLeft: adPosition = AdPosition::TopLeft; break;
    case BannerPosition::TopRight: adPosition = AdPosition::TopRight; break;
    case BannerPosition::BottomLeft: adPosition = AdPosition::BottomLeft; break;
    case BannerPosition::BottomRight: adPosition = AdPosition::BottomRight; break;
    case BannerPosition::Center: adPosition = AdPosition::Center; break;
  }
  switch (bannerSize) {
    case BannerSize::Banner: adSize = AdSize::Banner(); break;
    case BannerSize::SmartBanner: adSize = AdSize::SmartBanner(); break;
    case BannerSize::MediumRectangle: adSize = AdSize::MediumRectangle(); break;
    case BannerSize::IABBanner: adSize = AdSize::IABBanner(); break;
    case BannerSize::Leaderboard: adSize = AdSize::Leaderboard(); break;
  }
}

AdRequest NetworkBAds::createAdRequest() { return AdRequest::Builder().Build(); }

// --- Banner ---

void NetworkBAds::RequestBanner() {
  if (!started()) return;
  // The earlier banner goes first: left alone it would stay on screen under the new one.
  if (bannerView) bannerView->Destroy();
  bannerView = std::make_shared<BannerView>(bannerID, adSize, adPosition);
  NoteEvents(*bannerView, {"HandleAdLoaded event received.", "HandleFailedToReceiveAd event received with message: ",
                           "HandleAdOpened event received", "HandleAdClosed event received",
                           "HandleAdLeftApplication event received"});
  bannerView->LoadAd(createAdRequest());
}

void NetworkBAds::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void NetworkBAds::DestroyBanner() {
  if (bannerView) bannerView->Destroy();
}

// --- Interstitial ---

void NetworkBAds::RequestInterstitial() {
  if (!started()) return;
  // Every request builds a new ad object, so its handlers are attached once and do not pile up as
  // they could on the shared video object.
  interstitial = std::make_shared<InterstitialAd>(interstitialID);
  NoteEvents(*interstitial, {"HandleInterstitialLoaded event received.",
                             "HandleInterstitialFailedToLoad event received with message: ",
                             "HandleInterstitialOpened event received", "HandleInterstitialClosed event received",
                             "HandleInterstitialLeftApplication event received"});
  interstitial->LoadAd(createAdRequest());
}

// More than a question: with nothing loaded it also starts a new request, so that a later call may
// find an ad ready. This call still answers false.
bool NetworkBAds::IsInterstitialReady() {
  if (!started()) return false;
  if (interstitial && interstitial->IsLoaded()) return true;
  RequestInterstitial();
  return false;
}

void NetworkBAds::ShowInterstitial() {
  if (!started() || !interstitial) return;
  interstitial->Show();
  RequestInterstitial();
}

// --- Reward-based video ---

void NetworkBAds::RequestRewardBasedVideo() {
  if (!started()) return;
  try {
    rewardBasedVideo = &RewardBasedVideoAd::Instance();
    // Attached before LoadAd, so that no event of this load is missed.
    AttachVideoHandlers(*rewardBasedVideo);
    rewardBasedVideo->LoadAd(createAdRequest(), rewardUnit);
  } catch (const std::exception&) {
    Log::Info("i m in");
  }
}

// Attached once per video object: attached again at every request, as the
// handlers would be, one watched video would pay once per request made.
void NetworkBAds::AttachVideoHandlers(RewardBasedVideoAd& v) {
  if (handledVideo == &v) return;
  handledVideo = &v;
  videoHandlers[0] = v.OnAdLoaded.Add([] { Note("HandleRewardBasedVideoLoaded event received"); });
  videoHandlers[1] = v.OnAdFailedToLoad.Add(
      [](const std::string& m) { Note("HandleRewardBasedVideoFailedToLoad event received with message: " + m); });
  videoHandlers[2] = v.OnAdOpening.Add([] { Note("HandleRewardBasedVideoOpened event received"); });
  videoHandlers[3] = v.OnAdStarted.Add([] { Note("HandleRewardBasedVideoStarted event received"); });
  // The one video event that does more than leave a note: it delivers the reward.
  videoHandlers[4] = v.OnAdRewarded.Add([](const Reward& r) { HandleRewardBasedVideoRewarded(r); });
  videoHandlers[5] = v.OnAdClosed.Add([] { Note("HandleRewardBasedVideoClosed event received"); });
  videoHandlers[6] = v.OnAdLeavingApplication.Add([] { Note("HandleRewardBasedVideoLeftApplication event received"); });
}

void NetworkBAds::HandleRewardBasedVideoRewarded(const Reward& reward) {
  try {
    // Both values are copied first, so the note written after the delivery does not read `reward`
    // again. If the delivery throws, that note is skipped and the catch logs its own line.
    const std::string type = reward.Type;
    const double amount = reward.Amount;
    Data::RewardedAdWatched();
    Note("HandleRewardBasedVideoRewarded event received for " + AmountText(amount) + " " + type);
  } catch (const std::exception&) {
    Log::Info("i m in reward video");
  }
}

void NetworkBAds::ShowRewardedAds() {
  if (started() && rewardBasedVideo) rewardBasedVideo->Show();
}

bool NetworkBAds::HasRewardedAvaiable() { return started() && rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
