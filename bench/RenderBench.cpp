// Drawing cost with SDL's software renderer into memory (no window, no GPU):
// a bare loop (clear, one turned texture), a canvas of 200 images and 50
// texts, and a world of 200 sprites with a particle effect. Also the SVG
// rasterising of a full-screen background: whole on one thread, and in bands
// on the art threads with the caller helping, as a scene's first frame waits.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticReset.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/Texture.h"
#include "platform/render/ArtRasteriser.h"
#include "platform/render/TextureCache.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Members are built in the order they are declared, so surface has to stay above renderer, which
// draws into its pixels. The destructor takes them down the other way round.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// Runs before and after the scene benchmarks, so that none starts with objects or settings from
// another. The screen size is written last, so nothing done by the reset can leave a different one
// in place; it matches the size of Target's surface.
void FreshEngine() {
  Log::SetStderr(false);
  Engine::Shutdown();
  StaticReset::ResetAll();
  Screen::width = kWidth, Screen::height = kHeight;
}

void BM_BareClearAndOneTurnedTexture(benchmark::State& state) {
  Target t;
  SDL_Texture* tex = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 256);
  std::vector<uint8_t> px(256 * 256 * 4, 200);
  SDL_UpdateTexture(tex, nullptr, px.data(), 256 * 4);
  double angle = 0;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(t.renderer, 20, 20, 30, 255);
    SDL_RenderClear(t.renderer);
    // Centred on the target: (1280 - 256) / 2 = 512 across and (720 - 256) / 2 = 232 down.
    const SDL_FRect dest{512, 232, 256, 256};
    SDL_RenderCopyExF(t.renderer, tex, nullptr, &dest, angle += 7, nullptr, SDL_FLIP_NONE);
    // SDL may queue drawing commands. The flush makes the software renderer carry them out inside
    // the timed step instead of at some later call.
    SDL_RenderFlush(t.renderer);
  }
  // Must come before t goes out of scope, because destroying a renderer also frees the textures
  // made with it.
  SDL_DestroyTexture(tex);
}
BENCHMARK(BM_BareClearAndOneTurnedTexture)->Unit(benchmark::kMillisecond);

void BM_Canvas200Images50Texts(benchmark::State& state) {
  FreshEngine();
  Scene* scene = Engine::Get().CreateEmptyScene("Bench");
  GameObject* canvas = scene->CreateRoot("Canvas");
  canvas->rect.emplace();
  canvas->AddComponent<Canvas>();
  const SpriteRef coin = Sprite::Art("coin");
  for (int i = 0; i < 200; ++i) {
    GameObject* o = canvas->AddChild("Image" + std::to_string(i));
    o->rect.emplace();
    // 20 columns by 10 rows, 60 apart and centred on the anchor: image 0 lies at (-570, -270) and
    // image 199 at (570, 270).
    o->rect->anchoredPosition = {float(i % 20) * 60 - 570, float(i / 20) * 60 - 270};
    o->rect->sizeDelta = {56, 56};
    auto* image = o->AddComponent<Image>();
    // Odd images draw the sprite and even ones only a see-through colour, so both kinds weigh
    // equally in the figure.
    if (i % 2) image->sprite = coin;
    else image->color = {0.2f, 0.6f, 0.9f, 0.8f};
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* o = canvas->AddChild("Text" + std::to_string(i));
    o->rect.emplace();
    o->rect->anchoredPosition = {float(i % 5) * 240 - 480, float(i / 5) * 60 - 270};
    o->rect->sizeDelta = {220, 40};
    auto* text = o->AddComponent<Text>();
    // Each label differs, from "Score 0" to "Score 1813", so the 50 texts cannot all share one
    // drawn string.
    text->text = "Score " + std::to_string(i * 37);
    text->fontSize = 24;
  }
  Target t;
  SceneRenderer renderer(t.renderer);
  // One frame ahead of the loop keeps the engine's first pass over the new objects out of the
  // timing.
  Engine::Get().Frame(1.0f / 60);
  for (auto _ : state) {
    Engine::Get().Frame(1.0f / 60);
    renderer.Draw();
    SDL_RenderFlush(t.renderer);
  }
  // The engine is shut down while renderer and t still exist; they are destroyed only at the
  // closing brace.
  FreshEngine();
}
BENCHMARK(BM_Canvas200Images50Texts)->Unit(benchmark::kMillisecond);

void BM_World200SpritesAndParticles(benchmark::State& state) {
  FreshEngine();
  Scene* scene = Engine::Get().CreateEmptyScene("Bench");
  scene->CreateRoot("Main Camera")->AddComponent<Camera>();
  const SpriteRef skin = Sprite::Art("spinner_01");
  for (int i = 0; i < 200; ++i) {
    GameObject* o = scene->CreateRoot("Sprite" + std::to_string(i));
    // 20 columns by 10 rows in world units: x runs from -7.6 to 7.6 and y from -4 to 4.1.
    o->transform.localPosition = {float(i % 20) * 0.8f - 7.6f, float(i / 20) * 0.9f - 4, 0};
    o->transform.localScale = {0.3f, 0.3f, 1};
    o->AddComponent<SpriteRenderer>()->sprite = skin;
  }
  auto* sparks = scene->CreateRoot("Sparks")->AddComponent<ParticleSystem>();
  sparks->emissionRate = 300;
  sparks->startLifetime = 2;
  sparks->startSpeed = 2;
  sparks->startSize = 0.3f;
  Target t;
  SceneRenderer renderer(t.renderer);
  // 120 frames of 1/60 make 2, the same as startLifetime, so particles are already expiring when
  // timing begins and the load no longer grows from step to step.
  for (int i = 0; i < 120; ++i) Engine::Get().Frame(1.0f / 60);  // the effect fills up
  float turn = 0;
  for (auto _ : state) {
    turn += 9;
    // The camera and the particle effect are roots too, so they turn along with the sprites. The
    // angle is set before Frame so that the same step's update and drawing see it.
    for (auto& root : scene->roots) root->transform.localEulerAngles.z = turn;
    Engine::Get().Frame(1.0f / 60);
    renderer.Draw();
    SDL_RenderFlush(t.renderer);
  }
  // Has to be read before FreshEngine, which shuts down the engine whose scene holds sparks.
  state.counters["particles"] = sparks->particleCount();
  FreshEngine();
}
BENCHMARK(BM_World200SpritesAndParticles)->Unit(benchmark::kMillisecond);

// The boot screen's background at the size a 1280x720 window draws it.
RasterJob BackgroundJob() {
  return TextureCache::JobFor(Texture::ArtFile("bg_boot"), 1440, 1440, TextureCache::SizeBucket(1282));
}

void BM_RasteriseBackgroundWhole(benchmark::State& state) {
  const RasterJob job = BackgroundJob();
  // The job stays the same, but every step rasterises it anew. The result is a temporary, so
  // releasing it is part of the measured time.
  for (auto _ : state) benchmark::DoNotOptimize(ArtRasteriser::Rasterise(job).surface);
  state.counters["pixels"] = double(job.width) * job.height;
}
BENCHMARK(BM_RasteriseBackgroundWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

// The argument is handed to the rasteriser's constructor, outside the loop, so setting it up is
// not timed. Each step pairs one Request with an Await for the same job. Wall time is used here,
// and for the whole-picture run it is compared with, because CPU time by default counts only the
// benchmark's own thread and would miss work done on others.
void BM_RasteriseBackgroundInBands(benchmark::State& state) {
  ArtRasteriser rasteriser(int(state.range(0)));
  const RasterJob job = BackgroundJob();
  for (auto _ : state) {
    rasteriser.Request(job);
    benchmark::DoNotOptimize(rasteriser.Await(job).surface);
  }
}
BENCHMARK(BM_RasteriseBackgroundInBands)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
