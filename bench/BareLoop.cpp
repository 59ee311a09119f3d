// The floor for the windowed figures: the least an SDL2 game loop does. A
// window of the game's size with the game's renderer choice, and each frame
// the events read, the screen cleared, one turned texture drawn, presented,
// and the pace kept as the game keeps it. Links nothing but SDL.
//
//   BareLoop FRAMES   runs FRAMES frames and exits 0; after the first frame
//                     is presented it prints "presented" on standard output,
//                     and "frame N" after every hundredth, so that a watcher
//                     can read the CPU time spent between two of them.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720, kTextureSide = 256;

SDL_Renderer* MakeRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTextureSide, kTextureSide);
  if (!texture) return nullptr;
  std::vector<Uint8> pixels(kTextureSide * kTextureSide * 4, 200);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), kTextureSide * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

double RefreshInterval(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}

bool ReadEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (event.type == SDL_QUIT) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
  if (frames <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "usage: BareLoop FRAMES (with a display): %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                        kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? MakeRenderer(window) : nullptr;
  SDL_Texture* texture = renderer ? MakeTexture(renderer) : nullptr;
  if (!texture) {
    std::fprintf(stderr, "BareLoop: no window to draw in: %s\n", SDL_GetError());
    return 1;
  }
  const auto interval = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(RefreshInterval(window) * 0.95));
  auto lastPresent = Clock::now();
  double angle = 0;
  for (long i = 0; i < frames && ReadEvents(); ++i) {
    SDL_SetRenderDrawColor(renderer, 20, 20, 30, 255);
    SDL_RenderClear(renderer);
    const SDL_FRect dest{512, 232, kTextureSide, kTextureSide};
    SDL_RenderCopyExF(renderer, texture, nullptr, &dest, angle += 7, nullptr, SDL_FLIP_NONE);
    SDL_RenderPresent(renderer);
    if (i == 0) {
      std::puts("presented");
      std::fflush(stdout);
    }
    if ((i + 1) % 100 == 0) {
      std::printf("frame %ld\n", i + 1);
      std::fflush(stdout);
    }
    if (Clock::now() < lastPresent + interval) std::this_thread::sleep_until(lastPresent + interval);
    lastPresent = Clock::now();
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
