// Every identifier and address of the advertising networks and the store,
// set on the scene object; when created it copies them to the networks'
// start-up components and to the class-wide values other screens read, and
// starts network D. Nothing here is stored in the preference store.
#pragma once
#include <string>

#include "ads/LooseEnum.h"
#include "ads/NetworkBAds.h"
#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

enum class Account { All_AccountA = 0, All_AccountB = 1 };
SPINNER_LOOSE_ENUM(Account, "All_AccountA", "All_AccountB")

class AdsIds : public Component {
  SPINNER_COMPONENT(AdsIds)

 public:
  BannerPosition bannerPosition = BannerPosition::Bottom;  // where network B's banner sits
  BannerSize bannerSize = BannerSize::Banner;              // network B's banner's standard size
  Account accountType = Account::All_AccountA;             // whose network C key is used
  std::string networkEId;            // network E's application key
  std::string networkEPlacementId;   // the network E placement of every play
  std::string networkAId;            // network A's application id
  std::string networkASignature;     // network A's application signature
  std::string networkBBanner;        // network B's ad unit of the banner
  std::string networkBInterstitial;  // network B's ad unit of the interstitial
  std::string networkDId;            // network D's game id
  std::string moreGamesPlayStore;    // the store page that lists the maker's other apps
  // Network C's key for each publisher account.
  std::string networkCKeyAccountA;
  std::string networkCKeyAccountB;
  // The store's app-details address, up to and including "?id=".
  std::string storeAppDetails;
  std::string privacyPolicyAddress;

  SPINNER_CLASS_WIDE(std::string, networkCSdkKey);
  SPINNER_CLASS_WIDE(std::string, appId);
  SPINNER_CLASS_WIDE(std::string, PrivacyPolicy);
  SPINNER_CLASS_WIDE(std::string, moreGames);
  SPINNER_CLASS_WIDE(int, AccountTypeNumber, 0);


  void Awake() override;
};
