/*
 * Paints the damaged areas of a surface. Paint sets the textures to the surface's channel order,
 * lets the backdrops count and perhaps redraw, then locks the surface and paints each area. In an
 * area the hiding command is chosen first, because both the copy of the kept picture and the
 * drawings below the hider skip the pixels in cover_. The remaining commands follow in list order,
 * and those the raster refuses go to the renderer.
 */
#include "platform/render/soft/SoftCanvas.h"

#include <algorithm>

bool SoftCanvas::Suits(const SDL_Surface* surface) {
  if (!surface || !surface->format || surface->pitch % 4 != 0) return false;
  switch (surface->format->format) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888: return true;
    default: return false;
  }
}

void SoftCanvas::Paint(const DisplayList& list, SDL_Surface* surface, const std::vector<SDL_Rect>& areas) {
  if (!Suits(surface)) return;
  textures_.ReadFor(ChannelOrder::Of(surface));
  // Called even with no areas, so that the frames each run of commands has lasted are still
  // counted. It reads only the surface's size and format, so no lock is needed yet.
  backdrops_.KeepWhatLasts(list, surface, areas, raster_);
  if (!areas.empty() && !(SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) {
    const PixelTarget target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
    const Backdrop* kept = backdrops_.LongestMatching(list, surface);
    for (const SDL_Rect& area : areas) PaintArea(list, surface, target, area, kept);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  textures_.UnlockAll();
  textures_.DropUnused();
}

void SoftCanvas::ReadAndMap(SDL_Texture* texture) {
  if (const PixelImage* image = texture ? textures_.ImageOf(texture) : nullptr) textures_.OpaqueOf(texture, *image);
  textures_.UnlockAll();
}

void SoftCanvas::PaintArea(const DisplayList& list, SDL_Surface* surface, const PixelTarget& target,
                           const SDL_Rect& area, const Backdrop* kept) {
  const ClipBox within = Meet({0, 0, surface->w, surface->h}, BoxOf(area));
  if (within.Empty()) return;
  const size_t from = kept ? kept->layers : 0;
  const size_t hider = CoverBestHider(list, target, area, within, from);
  const SoftCover* hidden = hider < list.commands().size() ? &cover_ : nullptr;
  if (kept)
    for (int y = within.y0; y < within.y1; ++y) {
      auto copy = [&](int x0, int x1) {
        std::copy(kept->pixels.begin() + long(y) * kept->width + x0, kept->pixels.begin() + long(y) * kept->width + x1,
                  target.pixels + size_t(y) * size_t(target.stride) + size_t(x0));
      };
      if (hidden) hidden->ForEachGap(y, within.x0, within.x1, copy);
      else copy(within.x0, within.x1);
    }
  const auto& commands = list.commands();
  for (size_t i = from; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (!SDL_HasIntersection(&c.bounds, &area)) continue;
    const ClipBox clip = CommandRaster::ClipOf(c, within);
    if (clip.Empty()) continue;
    // Only drawings below the hider skip its cover; the hider must fill those pixels itself, and
    // later ones blend over them.
    if (raster_.Draw(list, c, surface->format, target, clip, i < hider ? hidden : nullptr)) continue;
    // Left to the renderer, into the same pixels.
    textures_.UnlockAll();
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    list.PlayOne(renderer_, c, &area);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL may hold drawing back in a batch; flushed so that it reaches the pixels before the next
    // command is drawn over it.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  }
}

// Only one command hides others in an area: the one whose opaque pixels
// likely cover the most, among those with a picture under them to spare.
size_t SoftCanvas::CoverBestHider(const DisplayList& list, const PixelTarget& target, const SDL_Rect& area,
                                  const ClipBox& within, size_t from) {
  const auto& commands = list.commands();
  size_t best = commands.size();
  double bestScore = 0;
  bool pictureUnder = false;
  for (size_t i = from; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&c.bounds, &area, &overlap)) continue;
    // Looking at a picture's opaque parts is only worth it where it could beat the best so far.
    const double most = double(overlap.w) * overlap.h;
    // With an overlap of 200 by 100 and a share of 0.5 the score is 10000, so a later command
    // overlapping 9000 pixels is not looked at.
    if (pictureUnder && most > bestScore) {
      const double score = most * raster_.HidingShare(list, c);
      if (score > bestScore) best = i, bestScore = score;
    }
    // Set after the test above, so a picture never counts as lying under itself.
    pictureUnder = pictureUnder || (c.kind != DrawCommand::Kind::Clear && c.texture);
  }
  if (best == commands.size()) return best;
  cover_.Reset(within.y0, within.y1);
  const DrawCommand& c = commands[best];
  raster_.CoverOpaque(cover_, list, c, target, CommandRaster::ClipOf(c, within));
  cover_.SortAndJoin();
  // The share was for the whole texture; the part in this area may have no opaque pixels, and then
  // nothing is hidden.
  return cover_.Empty() ? commands.size() : best;
}
