/*
 * Turns named operations into calls on five advertising networks, and shows a scene object for the
 * kind of advertisement. Most operations check that the network has something ready and otherwise
 * do nothing. Rewarded videos report back by different routes: network D through the callback
 * given to Show, network E through the rewardedAd flag that NetworkEBridge reads, and network C
 * through event texts handled outside this class. ShowRewardedAd tries those three in turn, while
 * the single-network operations try just their own.
 */
#include "ads/ShowAds.h"

#include "ads/AdsKeys.h"
#include "ads/Data.h"
#include "ads/NetworkBAds.h"
#include "ads/NetworkEBridge.h"
#include "platform/ads/NetworkA.h"
#include "platform/ads/NetworkC.h"
#include "platform/ads/NetworkD.h"
#include "platform/ads/NetworkE.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

SPINNER_REGISTER_COMPONENT(ShowAds)

void ShowAds::Reflect(TypeBuilder<ShowAds>& t) {
  t.Setting("simple", &ShowAds::simple)
      .Setting("rewarded", &ShowAds::rewarded)
      .Setting("rewardedPlacement", &ShowAds::rewardedPlacement)
      .Op("ShowNetworkAMainMenuStart", &ShowAds::ShowNetworkAMainMenuStart)
      .Op("ShowNetworkAMainMenuEnd", &ShowAds::ShowNetworkAMainMenuEnd)
      .Op("ShowNetworkBBanner", &ShowAds::ShowNetworkBBanner)
      .Op("ShowNetworkBInterstitial", &ShowAds::ShowNetworkBInterstitial)
      .Op("HideNetworkBBanner", &ShowAds::HideNetworkBBanner)
      .Op("DestroyNetworkBBanner", &ShowAds::DestroyNetworkBBanner)
      .Op("ShowNetworkC", &ShowAds::ShowNetworkC)
      .Op("ShowNetworkCBanner", &ShowAds::ShowNetworkCBanner)
      .Op("HideNetworkCBanner", &ShowAds::HideNetworkCBanner)
      .Op("DestroyNetworkCBanner", &ShowAds::DestroyNetworkCBanner)
      .Op("ShowNetworkD", &ShowAds::ShowNetworkD)
      .Op("ShowNetworkE", &ShowAds::ShowNetworkE)
      .Op("EnableRewarded", &ShowAds::EnableRewarded)
      .Op("EnableSimple", &ShowAds::EnableSimple)
      .Op("ShowRewardedAd", &ShowAds::ShowRewardedAd)
      .Op("HandleShowResult", &ShowAds::HandleShowResult)
      .Op("ShowNetworkDRewardedAd", &ShowAds::ShowNetworkDRewardedAd)
      .Op("ShowNetworkCRewarded", &ShowAds::ShowNetworkCRewarded)
      .Op("NetworkERewarded", &ShowAds::NetworkERewarded);
}

// Both main-menu locations are filled ahead of time, because ShowNetworkA can show only what is
// already cached.
void ShowAds::Start() {
  for (const char* location : {AdsKeys::MainMenuStart, AdsKeys::MainMenuEnd})
    if (!NetworkA::hasInterstitial(location)) {
      Log::Info(std::string("ShowAds: caching network A for \"") + location + "\"");
      NetworkA::cacheInterstitial(location);
    }
}

// With nothing cached, this call shows no advertisement: it requests one, which a later call for
// the same location can show.
void ShowAds::ShowNetworkA(const char* location) {
  Log::Info(std::string("ShowAds: network A for \"") + location + "\"");
  if (NetworkA::hasInterstitial(location)) {
    NetworkA::showInterstitial(location);
    Log::Info(std::string("ShowAds: network A shown for \"") + location + "\"");
    return;
  }
  Log::Info(std::string("ShowAds: network A has none for \"") + location + "\"; caching one");
  NetworkA::cacheInterstitial(location);
}

void ShowAds::ShowNetworkAMainMenuStart() { ShowNetworkA(AdsKeys::MainMenuStart); }
void ShowAds::ShowNetworkAMainMenuEnd() { ShowNetworkA(AdsKeys::MainMenuEnd); }

void ShowAds::ShowNetworkBBanner() { NetworkBAds::RequestBanner(); }
void ShowAds::ShowNetworkBInterstitial() {
  // Nothing is requested here when none is ready; the call just passes.
  if (NetworkBAds::IsInterstitialReady()) NetworkBAds::ShowInterstitial();
}
void ShowAds::HideNetworkBBanner() { NetworkBAds::HideBanner(); }
void ShowAds::DestroyNetworkBBanner() { NetworkBAds::DestroyBanner(); }

void ShowAds::ShowNetworkC() {
  if (NetworkC::hasPreloadedInterstitial()) NetworkC::showInterstitial();
}
void ShowAds::ShowNetworkCBanner() { NetworkC::showBanner(NetworkC::kCenter, NetworkC::kBottom); }
void ShowAds::HideNetworkCBanner() { NetworkC::hideBanner(); }
void ShowAds::DestroyNetworkCBanner() {}

// Either reference may be unset in the scene, so each is tested before use.
void ShowAds::HideIndicators() {
  if (rewarded) rewarded->SetActive(false);
  if (simple) simple->SetActive(false);
}

void ShowAds::ShowNetworkD() {
  // Runs before the readiness check, so an indicator left from an earlier advertisement goes away
  // even when there is nothing to play now.
  HideIndicators();
  if (!NetworkD::IsReady()) return;
  if (simple) simple->SetActive(true);
  NetworkD::Show();
}

void ShowAds::ShowNetworkE() {
  // Both indicators stay hidden for this network; EnableSimple and EnableRewarded are separate
  // operations that turn them on.
  HideIndicators();
  if (NetworkE::isAdAvailable(NetworkEBridge::networkEPlacementID)) NetworkE::playAd(NetworkEBridge::networkEPlacementID);
}

void ShowAds::EnableRewarded() {
  if (rewarded) rewarded->SetActive(true);
}
void ShowAds::EnableSimple() {
  if (simple) simple->SetActive(true);
}

void ShowAds::ShowNetworkDRewarded() {
  // The result arrives later, when this component may already be destroyed; the handle then gives
  // null and the result is ignored.
  Handle<ShowAds> self(this);
  NetworkD::Show(rewardedPlacement, {[self](NetworkD::ShowResult r) {
                   if (ShowAds* s = self.Get()) s->HandleShowResult(static_cast<int>(r));
                 }});
}

void ShowAds::ShowRewardedAd() {
  // The order is a fixed preference: network D, then C, then E. The first one that is ready plays
  // and ends the call, so one request starts at most one video. When none is ready the call ends
  // silently, with no panel and no reward.
  if (NetworkD::IsReady(rewardedPlacement)) return ShowNetworkDRewarded();
  if (NetworkC::isRewardedVideoReady()) return NetworkC::showRewardedVideo();
  if (NetworkE::isAdAvailable(NetworkEBridge::networkEPlacementID)) {
    NetworkE::playAd(NetworkEBridge::networkEPlacementID);
    // Marks this play as rewarded; without it NetworkEBridge would treat the finished video as a
    // plain one and pay nothing.
    NetworkEBridge::rewardedAd = true;
  }
}

// The result travels as an int and is turned back into network D's enumeration here. Only Finished
// pays; a number outside the three cases matches none and does nothing.
void ShowAds::HandleShowResult(int result) {
  switch (static_cast<NetworkD::ShowResult>(result)) {
    case NetworkD::ShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      Data::RewardedAdWatched();
      break;
    case NetworkD::ShowResult::Skipped: Log::Info("The ad was skipped before reaching the end."); break;
    case NetworkD::ShowResult::Failed: Log::Error("The ad failed to be shown."); break;
  }
}

void ShowAds::ShowNetworkDRewardedAd() {
  HideIndicators();
  // Unlike ShowRewardedAd, no other network is tried when this placement is not ready.
  if (NetworkD::IsReady(rewardedPlacement)) ShowNetworkDRewarded();
}

void ShowAds::ShowNetworkCRewarded() {
  HideIndicators();
  if (NetworkC::isRewardedVideoReady()) NetworkC::showRewardedVideo();
}

void ShowAds::NetworkERewarded() {
  HideIndicators();
  if (NetworkE::isAdAvailable(NetworkEBridge::networkEPlacementID)) {
    NetworkE::playAd(NetworkEBridge::networkEPlacementID);
    // As in ShowRewardedAd, the flag is what lets the finish event pay.
    NetworkEBridge::rewardedAd = true;
  }
}
