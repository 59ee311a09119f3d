/*
 * Registers the component; ReflectCrossPromo describes its settings.
 */
#include "promo/SelfCrossPromotionHandler.h"


void SelfCrossPromotionHandler::Reflect(TypeBuilder<SelfCrossPromotionHandler>& t) {
  Pexwick::ReflectCrossPromo(t);
}

SPINNER_REGISTER_COMPONENT(SelfCrossPromotionHandler)
