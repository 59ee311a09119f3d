/*
 * Listens to network E's events while enabled and pays for rewarded videos. The class-wide
 * rewardedAd is the link with the code that plays them: it is set there and read and cleared here
 * when the video finishes.
 */
#include "ads/NetworkEBridge.h"

#include "ads/AdsKeys.h"
#include "ads/Data.h"
#include "platform/ads/RemoteSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"

SPINNER_REGISTER_COMPONENT(NetworkEBridge)

void NetworkEBridge::Reflect(TypeBuilder<NetworkEBridge>&) {}

void NetworkEBridge::OnEnable() {
  // The callback looks the component up through the handle at each event, so one that arrives
  // after it is gone does nothing.
  Handle<NetworkEBridge> self(this);
  initializeHandler_ = NetworkE::onInitializeEvent().Add([] { Log::Info("onInitializeEvent"); });
  startedHandler_ = NetworkE::onAdStartedEvent().Add([](const std::string&) { Log::Info("onAdStartedEvent"); });
  finishedHandler_ = NetworkE::onAdFinishedEvent().Add([self](const std::string& id, NetworkE::AdFinishedResult r) {
    if (NetworkEBridge* bridge = self.Get()) bridge->onAdFinishedEvent(id, r);
  });
}

void NetworkEBridge::OnDisable() {
  NetworkE::onInitializeEvent().Remove(initializeHandler_);
  NetworkE::onAdStartedEvent().Remove(startedHandler_);
  NetworkE::onAdFinishedEvent().Remove(finishedHandler_);
}

void NetworkEBridge::Start() {
  if (!KeepAliveOnce(*this)) return;
  if (!RemoteSettings::GetBool(AdsKeys::BlockAd)) return;
  NetworkE::init(key, {networkEPlacementID});
}

void NetworkEBridge::onAdFinishedEvent(const std::string&, NetworkE::AdFinishedResult result) {
  if (result.isCompletedView && rewardedAd) Data::RewardedAdWatched();
  // Cleared whatever the result, so a skipped rewarded video cannot make a later plain one pay.
  rewardedAd = false;
}
