// The look of a picture turning fast about its centre, for a motion blur:
// every pixel spread along its circle over an arc, half of it each way, and
// that smear laid over the picture itself, so that the shape still shows
// through its blur. Made once per picture and size, off the main thread.
#pragma once
#include <SDL.h>

#include "platform/image/SvgRaster.h"

// A new surface of `picture`'s size in kRasterFormat (straight alpha), in
// mapped pages when large; null when `picture` is in another format or
// there is no memory.
OwnedSurface SmearAroundCentre(const SDL_Surface& picture, float arcDegrees);
