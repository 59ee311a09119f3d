// Textures for SoftCanvas to read where they are instead of keeping a second
// copy of every picture: streaming, in the window's channel order.
#pragma once
#include <SDL.h>

// The surface's pixels as such a texture of `renderer`; null (SDL's error set) when it cannot be made.
SDL_Texture* StreamingTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
