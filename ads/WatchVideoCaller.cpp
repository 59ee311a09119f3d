/*
 * Requests a rewarded video for the free coins and pays when it has been watched. RewardedRequest
 * leaves this object's name in the preferences, so the answer can be sent back to VideoWatched or
 * TempUnLock.
 */
#include "ads/WatchVideoCaller.h"

#include "ads/RewardedRequest.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shop/Shop.h"

SPINNER_REGISTER_COMPONENT(WatchVideoCaller)

void WatchVideoCaller::Reflect(TypeBuilder<WatchVideoCaller>& t) {
  t.Op("RewardedVideoAdCaller", &WatchVideoCaller::RewardedVideoAdCaller)
      .Op("VideoWatched", &WatchVideoCaller::VideoWatched)
      .Op("TempUnLock", &WatchVideoCaller::TempUnLock);
}

void WatchVideoCaller::RewardedVideoAdCaller() { RewardedRequest::Ask(*this); }

void WatchVideoCaller::VideoWatched() {
  // Without a parent no flag is stored, but the coins are still paid.
  if (GameObject* parent = gameObject()->parent()) PlayerPrefs::SetInt(parent->name, 1);
  Shop::PayFreeCoinsReward();
}

// No video could be shown: the service shows its panel; nothing to do here.
void WatchVideoCaller::TempUnLock() {}
