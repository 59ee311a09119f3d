// How the caches make the textures that drawing uses. For the GPU, as SDL
// makes them; in SDL's software renderer, where a pixel painter is built,
// textures it reads where they are (see PixelPainter.h).
#pragma once
#include <SDL.h>

// The surface's pixels as a texture of `renderer`; null (SDL's error set) when it cannot be made.
SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
// The access to ask for when making a texture to fill with SDL_UpdateTexture.
SDL_TextureAccess DrawTextureAccess(SDL_Renderer* renderer);
