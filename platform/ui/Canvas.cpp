/*
 * Registers the canvas component; scene data sets only its sorting order.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/SettingCodec.h"

SPINNER_REGISTER_COMPONENT(Canvas)

void Canvas::Reflect(TypeBuilder<Canvas>& t) { t.Setting("sortingOrder", &Canvas::sortingOrder); }
