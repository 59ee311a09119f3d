/*
 * Registers the component and leaves its reflected settings to ReflectCrossPromo.
 */
#include "promo/NativeAdsHandler.h"


void NativeAdsHandler::Reflect(TypeBuilder<NativeAdsHandler>& t) { Pexwick::ReflectCrossPromo(t); }

SPINNER_REGISTER_COMPONENT(NativeAdsHandler)
