#include "promo/SelfCrossPromotionHandler.h"

#include "platform/core/StaticReset.h"

void SelfCrossPromotionHandler::Reflect(TypeBuilder<SelfCrossPromotionHandler>& t) {
  Pexwick::ReflectCrossPromo(t);
}

SPINNER_REGISTER_COMPONENT(SelfCrossPromotionHandler)
SPINNER_STATIC_RESET(SelfCrossPromotionHandler, [] { SelfCrossPromotionHandler::_updatesChecked = false; })
