#include "platform/render/soft/Backdrops.h"

#include <algorithm>

namespace {

uint64_t KeyOfFirst(const DisplayList& list, size_t count) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < count && i < list.commands().size(); ++i) h = (h ^ list.commands()[i].key) * 0x100000001b3ull;
  return h;
}

}  // namespace

// Building a picture costs about a whole screen of drawing, and each frame
// it lasts saves drawing its commands under that frame's damage. How long
// they will last is guessed from how long they have lasted so far. What has
// lasted long is the base; what is kept for a few frames only is the top,
// made from the base.
void Backdrops::KeepWhatLasts(const DisplayList& list, const SDL_Surface* surface, const std::vector<SDL_Rect>& areas,
                              CommandRaster& raster) {
  const auto& commands = list.commands();
  size_t shared = 0;
  while (shared < commands.size() && shared < lastKeys_.size() && commands[shared].key == lastKeys_[shared]) ++shared;
  lastKeys_.resize(commands.size());
  for (size_t i = 0; i < commands.size(); ++i) lastKeys_[i] = commands[i].key;
  held_.resize(commands.size() + 1, 0);
  lastRun_.resize(commands.size() + 1, 0);
  for (size_t k = 0; k < held_.size(); ++k) {
    if (k > shared) lastRun_[k] = held_[k] + 1;
    held_[k] = k <= shared ? held_[k] + 1 : 0;
  }

  int64_t damaged = 0;
  for (const SDL_Rect& r : areas) damaged += int64_t(r.w) * r.h;
  const double share = double(damaged) / double(std::max(1, surface->w * surface->h));
  // The longest run of commands that has lasted long is the base.
  const size_t based = Fits(base_, list, surface) ? base_.layers : 0;
  for (size_t layers = shared; layers >= 2 && layers > based; --layers)
    if (held_[layers] >= kLastingFrames) {
      Build(base_, list, surface, layers, nullptr, raster);
      return;
    }
  const Backdrop* kept = LongestMatching(list, surface);
  for (size_t layers = commands.size(); layers >= 2 && layers > (kept ? kept->layers : 0); --layers) {
    // Drawing them whole costs the undamaged part more than this frame would;
    // each frame they are expected to last saves the damaged part. Layers
    // that have just changed are expected to last as long as they did the
    // time before: one that changes at a steady pace (a slowly scrolling
    // pattern) is then kept from the frame it changes in, not drawn in that
    // frame and again into the kept picture in the next.
    const int expected = layers <= shared ? held_[layers] : lastRun_[layers] - 1;
    if (expected >= 1 && double(expected) * share >= 1.0 - share) {
      const bool onBase = Fits(base_, list, surface) && base_.layers < layers;
      Build(top_, list, surface, layers, onBase ? &base_ : nullptr, raster);
      return;
    }
  }
}

bool Backdrops::Fits(const Backdrop& b, const DisplayList& list, const SDL_Surface* surface) {
  return b.layers > 0 && b.width == surface->w && b.height == surface->h && b.format == surface->format->format &&
         b.layers <= list.commands().size() && KeyOfFirst(list, b.layers) == b.key;
}

const Backdrop* Backdrops::LongestMatching(const DisplayList& list, const SDL_Surface* surface) const {
  const bool top = Fits(top_, list, surface), base = Fits(base_, list, surface);
  if (top && (!base || top_.layers > base_.layers)) return &top_;
  return base ? &base_ : nullptr;
}

void Backdrops::Build(Backdrop& into, const DisplayList& list, const SDL_Surface* surface, size_t layers,
                      const Backdrop* from, CommandRaster& raster) {
  const auto& commands = list.commands();
  size_t count = 0;
  while (count < layers && count < commands.size() && raster.Drawable(list, commands[count])) ++count;
  into.layers = 0;
  if (count < 2 || (from && count <= from->layers)) return;  // only the clear, or nothing more than `from`
  into.width = surface->w, into.height = surface->h;
  into.format = surface->format->format;
  // Rebuilt often where a layer changes every few frames: the memory is kept.
  if (from) into.pixels = from->pixels;
  else into.pixels.resize(size_t(surface->w) * size_t(surface->h));
  const PixelTarget target{into.pixels.data(), surface->w, surface->w, surface->h};
  const ClipBox screen{0, 0, surface->w, surface->h};
  for (size_t i = from ? from->layers : 0; i < count; ++i) {
    const DrawCommand& c = commands[i];
    raster.Draw(list, c, surface->format, target, CommandRaster::ClipOf(c, screen));
  }
  into.layers = count;
  into.key = KeyOfFirst(list, count);
}
