/*
 * Exposes a swatch's colour as the setting "color" and registers the component.
 */
#include "tests/platform/anim/Swatch.h"

#include "platform/core/SettingCodec.h"

void Swatch::Reflect(TypeBuilder<Swatch>& t) { t.Setting("color", &Swatch::color); }
SPINNER_REGISTER_COMPONENT(Swatch)
