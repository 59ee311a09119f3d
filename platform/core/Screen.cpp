/*
 * Registers Screen's reset during static initialisation, for StaticReset::ResetAll to run.
 */
#include "platform/core/Screen.h"

#include "platform/core/StaticReset.h"

SPINNER_STATIC_RESET(Screen, [] { Screen::Reset(); })
