// Rasterises ahead the art of the scene that most likely comes next, so that
// a scene shows its art in its first frame without waiting for SVG drawing.
// Scene changes are made by game code, not named in the scene files, so the
// guess is the way back (the scene shown before, which the player returns
// to) or else the way forward (the next scene of the scene list); the first
// scene of the list, the boot screen, is shown once and never prepared again.
// The loaded scenes' own art is queued too: their first frame then waits for
// several threads at once, and their switched-off panels (pop-ups, the shop)
// are ready when opened. What is not on screen yet is prepared within a
// memory budget, large pictures at half size: the game's windowed memory
// matters more than a sharp background in the first few frames of a scene.
// Prepared rasters no plan needs any more are dropped.
// The scene files are read on a worker thread, not in the frame.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ArtRasteriser.h"

class ArtPreparer {
 public:
  explicit ArtPreparer(ArtRasteriser& rasteriser) : rasteriser_(rasteriser) {}

  // Before the first scene shows: its art and that of the scene after it.
  void Start(Vec2 screen);
  // Once a frame: when the loaded scenes or the screen size changed, plans again.
  void Frame(Vec2 screen);
  // The scenes of the last plan, those loaded first.
  const std::vector<std::string>& planned() const { return planned_; }
  // Of the last plan's jobs, those worth uploading before their scene loads:
  // what shows in a scene drawn in full that is not loaded yet (the scene
  // after the boot screen). Empty until the plan is made on its worker.
  std::vector<RasterJob> UploadsAhead() const;

  // The scene to prepare while `current` shows, after `previous`; empty for none.
  static std::string LikelyNext(const std::string& current, const std::string& previous);
  // The jobs for these scenes (the first `loaded` are on screen) in the order
  // to draw them: what shows in the loaded scenes, then what shows in the
  // others, then hidden panels; larger pictures first within each. What shows
  // in the first `full` scenes is drawn in full; the rest within kAheadBytes,
  // at most at kAheadBucket (see AheadJob). The jobs worth uploading
  // ahead (see UploadsAhead) are also put in `uploadsAhead` when given.
  static std::vector<RasterJob> JobsFor(const std::vector<std::string>& scenes, size_t loaded, size_t full,
                                        Vec2 screen, std::vector<RasterJob>* uploadsAhead = nullptr);
  static RasterJob AheadJob(const std::string& file, int width, int height, int bucket);
  static constexpr size_t kAheadBytes = 12u << 20;
  static constexpr int kAheadBucket = 768;

 private:
  void Plan(const std::vector<std::string>& scenes, size_t loaded, size_t full, Vec2 screen);

  // Written by the plan's worker, read by the main thread; shared, as a
  // plan may still run while this preparer goes.
  struct Ahead {
    std::mutex mutex;
    uint64_t generation = 0;
    std::vector<RasterJob> jobs;
  };
  std::shared_ptr<Ahead> ahead_ = std::make_shared<Ahead>();

  ArtRasteriser& rasteriser_;
  std::vector<std::string> loaded_;
  std::string previous_;
  std::vector<std::string> planned_;
  Vec2 screen_;
  uint64_t generation_ = 0;
};
