// The promotion window: one of the maker's other apps in a large image.
#pragma once
#include "platform/core/StaticReset.h"
#include "progress/PrefKeys.h"
#include "promo/CrossPromoHandler.h"

// Supplies the window's traits to the shared promotion pipeline, which asks for them through the
// overrides below.
class SelfCrossPromotionHandler : public Pexwick::CrossPromoHandler {
  SPINNER_COMPONENT(SelfCrossPromotionHandler)

 public:
  static constexpr const char* kDefaultApp = "com.lmv.foalfriend.stablelife.playhouse";
  // Separate from the tile's flag of the same name, so a check started by one does not mark the
  // other as checked.
  SPINNER_CLASS_WIDE(bool, _updatesChecked, false);

  // Gives link a value before PickApp has run.
  SelfCrossPromotionHandler() { link = kDefaultApp; }

  Routine updateMoreAppsPage(std::string responseJson) { return updateDescriptor(std::move(responseJson)); }

 protected:
  const Pexwick::PromoKind& Kind() const override { return Pexwick::kSelfCrossPromo; }
  bool& UpdatesChecked() const override { return _updatesChecked; }
  const char* GatePreference() const override { return PrefKeys::PanelAds; }
  void PickApp(int index) override {
    PickId(index);
    PickSprite(index);
  }
};
