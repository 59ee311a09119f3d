// Rasterises art files on worker threads, so that neither the first frame of
// a scene nor a picture growing into a larger size bucket waits for SVG
// drawing on the main thread. Jobs are keyed by (file, size bucket); results
// are surfaces, turned into textures by the texture cache on the main thread.
// Without threads (none asked for, or none could start) Await does the work
// on the caller's thread, so callers need no second path.
#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/image/SvgRaster.h"

struct RasterJob {
  std::string file;
  int bucket = 0;
  int width = 0;  // the raster's pixels
  int height = 0;
  std::pair<std::string, int> key() const { return {file, bucket}; }
};

struct RasterResult {
  OwnedSurface surface{nullptr, SDL_FreeSurface};
  std::string reason;  // why there is no surface
};

class ArtRasteriser {
 public:
  using Key = std::pair<std::string, int>;
  explicit ArtRasteriser(int threads);
  ~ArtRasteriser();
  ArtRasteriser(const ArtRasteriser&) = delete;
  ArtRasteriser& operator=(const ArtRasteriser&) = delete;

  // Queues the job unless it is queued, running or done already.
  void Request(const RasterJob& job);
  // Takes a finished result; false while the job is queued or running, or unknown.
  bool TakeIfDone(const Key& key, RasterResult& result);
  // The result now: taken when done, waited for when running, and done on
  // this thread when only queued or never asked for.
  RasterResult Await(const RasterJob& job);
  // True while the job is queued, running or done and not yet taken.
  bool Knows(const Key& key);
  // Forgets queued jobs and finished results whose keys are not in `keep`
  // (what a scene change made unneeded); running jobs finish and are dropped.
  void KeepOnly(const std::set<Key>& keep);
  int threads() const { return int(workers_.size()); }
  // The job done on the caller's thread.
  static RasterResult Rasterise(const RasterJob& job);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;  // workers: a job is queued, or stop
  std::condition_variable done_;  // waiters: a job finished
  std::deque<RasterJob> queue_;
  std::set<Key> running_;
  std::set<Key> unwanted_;  // running jobs whose results are dropped
  std::map<Key, RasterResult> finished_;
  bool stop_ = false;
  std::vector<std::thread> workers_;
};
