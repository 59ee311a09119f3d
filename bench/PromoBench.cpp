// Costs of the promotion views: parsing a descriptor of N apps, and turning a
// cached icon of S x S pixels into a sprite, which every 2-second rotation
// step of the window and the tile does again.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/core/Log.h"
#include "promo/DescriptorParser.h"
#include "promo/PromoCache.h"

namespace {

namespace fs = std::filesystem;

std::string DescriptorOf(int apps) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < apps; ++i)
    list.push_back({{"AppTitle", "App number " + std::to_string(i)},
                    {"IconUrl", "https://promo.example/icons/" + std::to_string(i) + ".png"},
                    {"Id", "com.example.app" + std::to_string(i)}});
  return nlohmann::json{{"Version", 7}, {"AppsList-Android", list}}.dump();
}

void BM_ParseDescriptor(benchmark::State& state) {
  const std::string text = DescriptorOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto d = Pexwick::parseResponse(Pexwick::kSelfCrossPromo, text, "com.pexwick.spinner");
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseDescriptor)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A noisy icon, so that its PNG is as hard to decode as a real picture.
void WriteNoisyPng(const std::string& path, int side) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  std::mt19937 random(1);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side * 4; ++x) pixels[y * surface->pitch + x] = static_cast<uint8_t>(random() & 0x3f) + x / 8;
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
}

void BM_IconToSprite(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("promo_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  Pexwick::PromoCache cache = Pexwick::SelfCrossPromo::SelfCrossPromoUtils(dir.string());
  WriteNoisyPng(cache.GetImagePath(0), side);
  for (auto _ : state) {
    SpriteRef sprite = cache.GetSprite(0);
    benchmark::DoNotOptimize(sprite);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_IconToSprite)->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

const bool kQuiet = (Log::SetStderr(false), true);

}  // namespace

BENCHMARK_MAIN();
