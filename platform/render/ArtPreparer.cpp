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
  // The boot screen leads to the next scene within its bar's time: that
  // scene is prepared in full, to show sharp from its first frame.
  Plan(scenes, 1, scenes.size(), screen);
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
  Plan(scenes, loaded.size(), loaded.size(), screen);
}

void ArtPreparer::Plan(const std::vector<std::string>& scenes, size_t loaded, size_t full, Vec2 screen) {
  planned_ = scenes;
  screen_ = screen;
  Paths::ContentDir();  // found here, on the main thread, before a worker reads it
  ArtRasteriser* rasteriser = &rasteriser_;
  const uint64_t generation = ++generation_;
  {
    std::lock_guard lock(ahead_->mutex);
    ahead_->generation = generation;  // the old plan's are no longer wanted, even if it is still to run
    ahead_->jobs.clear();
  }
  rasteriser_.Post([rasteriser, ahead = ahead_, scenes, loaded, full, screen, generation] {
    try {
      std::vector<RasterJob> uploads;
      rasteriser->Replace(JobsFor(scenes, loaded, full, screen, &uploads), generation);
      std::lock_guard lock(ahead->mutex);
      if (generation == ahead->generation) ahead->jobs = std::move(uploads);
    } catch (const std::exception&) {
      // Out of memory, most likely: nothing is prepared and the art is drawn when it shows.
    }
  });
}

std::vector<RasterJob> ArtPreparer::UploadsAhead() const {
  std::lock_guard lock(ahead_->mutex);
  return ahead_->jobs;
}

// Art not on screen yet is prepared within a memory budget, and large
// pictures one size bucket octave down: such a copy stands in for the first
// frames while the full one is drawn in bands, at a quarter of the memory.
RasterJob ArtPreparer::AheadJob(const std::string& file, int width, int height, int bucket) {
  while (bucket > kAheadBucket) bucket /= 2;  // the buckets are 2^k and 1.5 * 2^k: halves stay buckets
  return TextureCache::JobFor(file, width, height, bucket);
}

std::vector<RasterJob> ArtPreparer::JobsFor(const std::vector<std::string>& scenes, size_t loaded, size_t full,
                                            Vec2 screen, std::vector<RasterJob>* uploadsAhead) {
  struct Ranked {
    int tier;
    bool inFull;  // outside the budget
    RasterJob job;
  };
  std::vector<Ranked> ranked;
  for (size_t i = 0; i < scenes.size(); ++i)
    for (const PlannedArt& art : SceneArtPlan::ArtOf(scenes[i], screen)) {
      const std::string file = Texture::ArtFile(art.name);
      int width = 0, height = 0;
      if (!ReadSvgSize(file, width, height)) continue;
      const int tier = !art.shown ? 2 : i < loaded ? 0 : 1;
      const bool inFull = art.shown && i < full;
      const int bucket = TextureCache::SizeBucket(art.onScreenPixels);
      ranked.push_back({tier, inFull, inFull ? TextureCache::JobFor(file, width, height, bucket)
                                             : AheadJob(file, width, height, bucket)});
    }
  auto bytes = [](const RasterJob& job) { return size_t(job.width) * size_t(job.height) * 4; };
  std::stable_sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
    return a.tier != b.tier ? a.tier < b.tier : bytes(a.job) > bytes(b.job);
  });
  std::vector<RasterJob> jobs;
  std::set<ArtRasteriser::Key> seen;
  size_t ahead = 0;
  for (Ranked& r : ranked) {
    if (!r.inFull && ahead + bytes(r.job) > kAheadBytes) continue;
    if (!seen.insert(r.job.key()).second) continue;
    if (!r.inFull) ahead += bytes(r.job);
    if (uploadsAhead && r.inFull && r.tier == 1) uploadsAhead->push_back(r.job);
    jobs.push_back(std::move(r.job));
  }
  return jobs;
}
