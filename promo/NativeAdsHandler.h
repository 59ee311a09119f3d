// The native-ad style tile: works like the promotion window with its own
// cache, gate preference and default app.
#pragma once
#include "platform/core/StaticReset.h"
#include "progress/PrefKeys.h"
#include "promo/CrossPromoHandler.h"

class NativeAdsHandler : public Pexwick::CrossPromoHandler {
  SPINNER_COMPONENT(NativeAdsHandler)

 public:
  static constexpr const char* kDefaultApp = "com.qzt.rocket.raider";
  SPINNER_CLASS_WIDE(bool, _updatesChecked, false);

  NativeAdsHandler() { link = kDefaultApp; }

  Routine updateNativeAds(std::string responseJson) { return updateDescriptor(std::move(responseJson)); }

 protected:
  const Pexwick::PromoKind& Kind() const override { return Pexwick::kNativeAds; }
  bool& UpdatesChecked() const override { return _updatesChecked; }
  const char* GatePreference() const override { return PrefKeys::NativeAdsHandle; }
  void PickApp(int index) override {
    PickSprite(index);
    PickId(index);
  }
};
