/*
 * Hands the advertising ids set on the scene object to the class-wide fields and settings of the
 * networks, and starts network D on the way. It all happens in Awake, and only for the copy that
 * KeepAliveOnce accepts. NetworkBAds::Start uses the banner shape and the unit ids filled in here,
 * so they must be in place before it runs.
 */
#include "ads/AdsIds.h"

#include "ads/NetworkCBridge.h"
#include "ads/NetworkEBridge.h"
#include "platform/ads/NetworkA.h"
#include "platform/ads/NetworkD.h"
#include "platform/core/KeepAlive.h"
#include "platform/device/Application.h"

SPINNER_REGISTER_COMPONENT(AdsIds)

void AdsIds::Reflect(TypeBuilder<AdsIds>& t) {
  t.Setting("bannerPosition", &AdsIds::bannerPosition)
      .Setting("bannerSize", &AdsIds::bannerSize)
      .Setting("accountType", &AdsIds::accountType)
      .Setting("networkEId", &AdsIds::networkEId)
      .Setting("networkEPlacementId", &AdsIds::networkEPlacementId)
      .Setting("networkAId", &AdsIds::networkAId)
      .Setting("networkASignature", &AdsIds::networkASignature)
      .Setting("networkBBanner", &AdsIds::networkBBanner)
      .Setting("networkBInterstitial", &AdsIds::networkBInterstitial)
      .Setting("networkDId", &AdsIds::networkDId)
      .Setting("moreGamesPlayStore", &AdsIds::moreGamesPlayStore)
      .Setting("networkCKeyAccountA", &AdsIds::networkCKeyAccountA)
      .Setting("networkCKeyAccountB", &AdsIds::networkCKeyAccountB)
      .Setting("storeAppDetails", &AdsIds::storeAppDetails)
      .Setting("privacyPolicyAddress", &AdsIds::privacyPolicyAddress);
}

void AdsIds::Awake() {
  // First in the advertising tree: a second copy starts no network again.
  if (!KeepAliveOnce(*this)) return;
  // An account number outside the list, such as 2, matches neither branch and leaves
  // networkCSdkKey as it was.
  if (accountType == Account::All_AccountB) networkCSdkKey = networkCKeyAccountB;
  else if (accountType == Account::All_AccountA) networkCSdkKey = networkCKeyAccountA;
  NetworkBAds::bannerPosition = bannerPosition;
  NetworkBAds::bannerSize = bannerSize;
  NetworkD::Initialize(networkDId, false);
  NetworkBAds::bannerID = networkBBanner;
  NetworkBAds::interstitialID = networkBInterstitial;
  NetworkEBridge::key = networkEId;
  NetworkEBridge::networkEPlacementID = networkEPlacementId;
  // Passes on the key chosen above, so it must stay after the account choice.
  NetworkCBridge::sdkKey = networkCSdkKey;
  // The prefix ends in "?id=", so the application's identifier is joined on without a separator.
  appId = storeAppDetails + Application::identifier();
  moreGames = moreGamesPlayStore;
  PrivacyPolicy = privacyPolicyAddress;
  // There is no scene editor to copy these into network A's settings, so
  // they are handed over here, before network A is first used.
  NetworkA::settings().appId = networkAId;
  NetworkA::settings().appSignature = networkASignature;
}
