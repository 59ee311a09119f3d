// Draws SVG art into new surfaces. Safe on any thread: the file is read into
// memory here and SDL2_image's SVG reader works on that copy alone (no shared
// state; SDL's error text is per thread). Only the upload of a surface to a
// renderer must happen on the main thread.
//
// A large picture can be drawn as horizontal bands on several threads: each
// band is the same file with its root viewBox narrowed to the band's rows,
// which the reader then draws alone. That gives the same pixels only where
// nothing depends on the viewport's size, so files with viewport-relative
// lengths (percentages outside gradients, user-space gradients, aspect
// rules) are drawn whole.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

using OwnedSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A surface whose pixels come straight from the system and go back to it
// when freed. Large rasters made on worker threads would otherwise stay in
// those threads' heaps after the main thread has uploaded and freed them.
OwnedSurface NewMappedSurface(int width, int height, Uint32 format);
// The order of the usual window surface, which software drawing reads and
// GPU renderers take as it is: a raster delivered in it is uploaded by a
// plain copy on the main thread instead of a channel swap.
inline constexpr Uint32 kRasterFormat = SDL_PIXELFORMAT_ARGB8888;
// The order the SVG reader draws in, which GPU renderers take as it is too.
inline constexpr Uint32 kReadFormat = SDL_PIXELFORMAT_RGBA32;
// The surface in `format`, in mapped pages when large (the original freed).
// One already in that order is handed back as it is: a copy would only
// hold the picture twice while it is made.
OwnedSurface InRasterFormat(OwnedSurface surface, Uint32 format = kRasterFormat);
inline constexpr size_t kMappedBytes = 1u << 20;

bool ReadSvgText(const std::string& file, std::string& text);
// The whole picture at width x height, or null with the reason in `reason`.
OwnedSurface RasteriseSvg(const std::string& file, int width, int height, std::string& reason);
OwnedSurface RasteriseSvgText(const std::string& text, int width, int height, std::string& reason);
// True when the text can be drawn in bands with the same pixels as whole.
bool SvgBandsMatchWhole(const std::string& text);
// Rows [row0, row0 + rows) of the picture drawn at width x height.
OwnedSurface RasteriseSvgRows(const std::string& text, int width, int height, int row0, int rows,
                              std::string& reason);
