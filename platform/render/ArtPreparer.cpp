#include "platform/render/ArtPreparer.h"

#include <algorithm>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/graphics/Texture.h"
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
  Plan(scenes, screen);
}

void ArtPreparer::Frame(Vec2 screen) {
  std::vector<std::string> loaded;
  for (Scene* scene : Engine::Get().LoadedScenes())
    if (SceneList::IndexOf(scene->name) >= 0) loaded.push_back(scene->name);
  if (loaded.empty() || (loaded == loaded_ && screen.x == screen_.x && screen.y == screen_.y)) return;
  if (loaded != loaded_ && !loaded_.empty() && loaded_.front() != loaded.front()) previous_ = loaded_.front();
  loaded_ = loaded;
  std::vector<std::string> scenes = loaded;
  if (std::string next = LikelyNext(loaded.front(), previous_);
      !next.empty() && std::find(scenes.begin(), scenes.end(), next) == scenes.end())
    scenes.push_back(next);
  Plan(scenes, screen);
}

void ArtPreparer::Plan(const std::vector<std::string>& scenes, Vec2 screen) {
  planned_ = scenes;
  screen_ = screen;
  std::set<ArtRasteriser::Key> keep;
  std::vector<RasterJob> jobs;
  for (const std::string& scene : scenes)
    for (const PlannedArt& art : SceneArtPlan::ArtOf(scene, screen)) {
      auto texture = Texture::Art(art.name);
      if (!texture) continue;
      RasterJob job = TextureCache::JobFor(texture->file, texture->width, texture->height,
                                           TextureCache::SizeBucket(art.onScreenPixels));
      if (keep.insert(job.key()).second) jobs.push_back(std::move(job));
    }
  rasteriser_.KeepOnly(keep);
  for (const RasterJob& job : jobs) rasteriser_.Request(job);
}
