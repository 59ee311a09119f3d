#include "platform/render/ArtPreparer.h"

#include <algorithm>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/graphics/Texture.h"
#include "platform/image/SvgSize.h"
#include "platform/render/SceneArtPlan.h"
#include "platform/render/TextureCache.h"

std::string ArtPreparer::LikelyNext(const std::string& current, const std::string& previous) {
  if (!previous.empty() && previous != current && SceneList::IndexOf(previous) > 0) return previous;
  const int index = SceneList::IndexOf(current);
  return index >= 0 ? SceneList::NameAt(index + 1) : std::string();
}

void ArtPreparer::Start(Vec2 screen) {
  const std::string first = SceneList::NameAt(0);
  if (first.empty()) return;
  loaded_ = {first};
  std::vector<std::string> scenes{first};
  if (std::string next = LikelyNext(first, ""); !next.empty()) scenes.push_back(next);
  Plan(scenes, 1, screen);
}

void ArtPreparer::Frame(Vec2 screen) {
  std::vector<std::string> loaded;
  for (Scene* scene : Engine::Get().LoadedScenes())
    if (SceneList::IndexOf(scene->name) >= 0) loaded.push_back(scene->name);
  if (loaded.empty() || (loaded == loaded_ && screen.x == screen_.x && screen.y == screen_.y)) return;
  if (!loaded_.empty() && loaded_.front() != loaded.front()) previous_ = loaded_.front();
  loaded_ = loaded;
  std::vector<std::string> scenes = loaded;
  if (std::string next = LikelyNext(loaded.front(), previous_);
      !next.empty() && std::find(scenes.begin(), scenes.end(), next) == scenes.end())
    scenes.push_back(next);
  Plan(scenes, loaded.size(), screen);
}

void ArtPreparer::Plan(const std::vector<std::string>& scenes, size_t loaded, Vec2 screen) {
  planned_ = scenes;
  screen_ = screen;
  Paths::ContentDir();  // found here, on the main thread, before a worker reads it
  ArtRasteriser* rasteriser = &rasteriser_;
  const uint64_t generation = ++generation_;
  rasteriser_.Post([rasteriser, scenes, loaded, screen, generation] {
    rasteriser->Replace(JobsFor(scenes, loaded, screen), generation);
  });
}

std::vector<RasterJob> ArtPreparer::JobsFor(const std::vector<std::string>& scenes, size_t loaded, Vec2 screen) {
  struct Ranked {
    int tier;
    RasterJob job;
  };
  std::vector<Ranked> ranked;
  for (size_t i = 0; i < scenes.size(); ++i)
    for (const PlannedArt& art : SceneArtPlan::ArtOf(scenes[i], screen)) {
      const std::string file = Texture::ArtFile(art.name);
      int width = 0, height = 0;
      if (!ReadSvgSize(file, width, height)) continue;
      const int tier = !art.shown ? 2 : i < loaded ? 0 : 1;
      ranked.push_back({tier, TextureCache::JobFor(file, width, height, TextureCache::SizeBucket(art.onScreenPixels))});
    }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    const long long pa = (long long)a.job.width * a.job.height, pb = (long long)b.job.width * b.job.height;
    return a.tier != b.tier ? a.tier < b.tier : pa > pb;
  });
  std::vector<RasterJob> jobs;
  std::set<ArtRasteriser::Key> seen;
  for (Ranked& r : ranked)
    if (seen.insert(r.job.key()).second) jobs.push_back(std::move(r.job));
  return jobs;
}
