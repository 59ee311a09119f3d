#include "platform/image/PixelFormats.h"

#include <SDL.h>

#include "platform/image/SvgRaster.h"

namespace PixelFormats {

void KeepForTheRun() {
  // Never freed: SDL's list of records keeps them reachable.
  static const bool held = [] {
    for (Uint32 format : {Uint32(SDL_PIXELFORMAT_RGBA32), kRasterFormat}) SDL_AllocFormat(format);
    return true;
  }();
  (void)held;
}

}  // namespace PixelFormats
