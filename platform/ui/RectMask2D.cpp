/*
 * Registers a component without settings; InterfaceTree reads only its enabled presence.
 */
#include "platform/ui/RectMask2D.h"

SPINNER_REGISTER_COMPONENT(RectMask2D)

void RectMask2D::Reflect(TypeBuilder<RectMask2D>&) {}
