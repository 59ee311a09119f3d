// The kept pictures of the bottom of a frame. The bottom rarely changes (the
// clear and the backgrounds): once the first commands have stayed the same
// for a while, their picture is kept, and a changed rectangle starts as a
// copy of it instead of being drawn again from the clear up. Where most of
// the screen changes every frame, a bottom that holds for only a few frames
// is worth keeping too, as a second picture made from the first.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/DisplayList.h"
#include "platform/render/soft/CommandRaster.h"

// The picture of a list's first `layers` commands, whose keys hash to `key`.
struct Backdrop {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  Uint32 format = 0;
  size_t layers = 0;
  uint64_t key = 0;
};

class Backdrops {
 public:
  // Counts how long each run of the list's first commands has stayed the
  // same and, where that pays, draws and keeps the picture of one; once a
  // frame, with the frame's damaged areas of `surface`.
  void KeepWhatLasts(const DisplayList& list, const SDL_Surface* surface, const std::vector<SDL_Rect>& areas,
                     CommandRaster& raster);
  // The kept picture of the most of the list's first commands; null when none fits.
  const Backdrop* LongestMatching(const DisplayList& list, const SDL_Surface* surface) const;

  // Frames the bottom commands stay the same before their picture is kept
  // however little of the screen changes; sooner where much of it does.
  static constexpr int kLastingFrames = 20;

 private:
  static bool Fits(const Backdrop& b, const DisplayList& list, const SDL_Surface* surface);
  // Draws the picture of the first `layers` commands, on a copy of `from` when there is one.
  static void Build(Backdrop& into, const DisplayList& list, const SDL_Surface* surface, size_t layers,
                    const Backdrop* from, CommandRaster& raster);

  Backdrop base_, top_;  // lasting long; kept for a few frames, drawn on the base
  std::vector<uint64_t> lastKeys_;
  std::vector<int> held_;     // [k]: frames in a row whose first k commands were the frame before's
  std::vector<int> lastRun_;  // [k]: frames the first k commands stayed the same until they last changed
};
