/*
 * Asks the X server for the real size of an SDL window, and answers with nothing wherever that
 * cannot be done. The X function is fetched at run time, so this code needs no link to libX11.
 */
#include "platform/desktop/NativeWindowSize.h"

#include <SDL_syswm.h>

#include "platform/core/Log.h"

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
using GetAttributes = Status (*)(Display*, ::Window, XWindowAttributes*);

// Looked up once; SDL opened the library when it started its X11 driver.
GetAttributes XGetWindowAttributesFunction() {
  // The static keeps a failed lookup too, so its warning appears only once.
  static const GetAttributes function = [] {
    void* library = SDL_LoadObject("libX11.so.6");
    void* found = library ? SDL_LoadFunction(library, "XGetWindowAttributes") : nullptr;
    if (!found) Log::Warning(std::string("the X window's own size cannot be asked: ") + SDL_GetError());
    return reinterpret_cast<GetAttributes>(found);
  }();
  return function;
}
}  // namespace
#endif

std::optional<WindowSize> NativeWindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads this version to know which layout of the struct to fill.
  SDL_VERSION(&info.version);
  // A build with X11 support may still be running on another driver, such as Wayland.
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const GetAttributes getAttributes = XGetWindowAttributesFunction();
  XWindowAttributes attributes{};
  if (!getAttributes || !getAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
  return WindowSize{attributes.width, attributes.height};
#else
  (void)window;
  return std::nullopt;
#endif
}
