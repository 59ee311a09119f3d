// Draws an SVG file into a new surface of the given size. Safe on any thread:
// the file is read into memory here and SDL2_image's SVG reader works on that
// copy alone (no shared state; SDL's error text is per thread). Only the
// upload of the surface to a renderer must happen on the main thread.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

using OwnedSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture, or null with the reason in `reason`.
OwnedSurface RasteriseSvg(const std::string& file, int width, int height, std::string& reason);
