// Clips the object's children to its rectangle: the front end draws nothing
// of them outside it, and pointers pass through their hidden parts (a scroll
// view's viewport).
#pragma once
#include "platform/core/Component.h"

class RectMask2D : public Component {
  SPINNER_COMPONENT(RectMask2D)
};
