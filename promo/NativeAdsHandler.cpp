#include "promo/NativeAdsHandler.h"

#include "platform/core/StaticReset.h"

void NativeAdsHandler::Reflect(TypeBuilder<NativeAdsHandler>& t) { Pexwick::ReflectCrossPromo(t); }

SPINNER_REGISTER_COMPONENT(NativeAdsHandler)
SPINNER_STATIC_RESET(NativeAdsHandler, [] { NativeAdsHandler::_updatesChecked = false; })
