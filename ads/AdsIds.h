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
  BannerPosition bannerPosition = BannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::Banner;
  Account accountType = Account::All_AccountA;
  std::string networkEId;
  std::string networkEPlacementId;
  std::string networkAId;
  std::string networkASignature;
  std::string networkBBanner;
  std::string networkBInterstitial;
  std::string networkDId;
  std::string moreGamesPlayStore;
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
