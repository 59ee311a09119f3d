// Rasterises art files on worker threads, so that neither the first frame of
// a scene nor a picture growing into a larger size bucket waits for SVG
// drawing on the main thread. Jobs are keyed by (file, size bucket); a large
// picture is cut into bands that several threads draw at once. Results are
// surfaces, turned into textures by the texture cache on the main thread.
// Without threads (none asked for, or none could start) Await does the work
// on the caller's thread, so callers need no second path. Where there are
// no threads at all (the browser), the jobs can still be queued and drawn a
// band at a time in the frames' spare time (InFrame).
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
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
  // Above 0: the picture as it looks turning fast, smeared over this arc
  // (see RotationalSmear.h); drawn whole, never in bands.
  int smearDegrees = 0;
  // A smeared picture is known apart from the plain one of the same file.
  std::pair<std::string, int> key() const {
    return {smearDegrees > 0 ? file + "#smeared" + std::to_string(smearDegrees) : file, bucket};
  }
};

struct RasterResult {
  OwnedSurface surface{nullptr, SDL_FreeSurface};
  std::string reason;  // why there is no surface
};

class ArtRasteriser {
 public:
  using Key = std::pair<std::string, int>;
  // Pictures above this many pixels are drawn in bands of about this many.
  static constexpr int kBandPixels = 256 * 1024;
  static constexpr int kMaxBands = 8;
  static constexpr float kStandInOctaves = 1.01f;

  explicit ArtRasteriser(int threads);
  struct InFrame {};
  // No threads: requests and plans are queued (plans run at once, here) and
  // drawn by DrawOneQueued or by Await.
  explicit ArtRasteriser(InFrame);
  ~ArtRasteriser();
  ArtRasteriser(const ArtRasteriser&) = delete;
  ArtRasteriser& operator=(const ArtRasteriser&) = delete;

  // Queues the job unless it is queued, running or done already.
  void Request(const RasterJob& job);
  // Keeps only these jobs (see KeepOnly) and queues them in this order;
  // ignored when a plan of a later `generation` was applied already.
  void Replace(const std::vector<RasterJob>& jobs, uint64_t generation = 0);
  // Runs `task` on a worker ahead of any drawing (planning what to draw).
  // Dropped when there are no threads.
  void Post(std::function<void()> task);
  // Takes a finished result; false while the job is queued or running, or unknown.
  bool TakeIfDone(const Key& key, RasterResult& result);
  // Takes a finished result of the same file in another bucket, the nearest
  // to the key's and at most twice or half its size (further off it would
  // look blurred, or cost far more memory than the picture needs); false when
  // there is none.
  bool TakeOtherBucket(const Key& key, Key& taken, RasterResult& result);
  // The result now: taken when done; when queued or running, this thread
  // draws the bands still queued and waits for the rest; never asked for, it
  // is drawn here.
  RasterResult Await(const RasterJob& job);
  // True while the job is queued, running or done and not yet taken.
  bool Knows(const Key& key);
  // Forgets queued jobs and finished results whose keys are not in `keep`
  // (what a scene change made unneeded); jobs being drawn finish and are dropped.
  void KeepOnly(const std::set<Key>& keep);
  // The caller holds this art already (uploaded): it is dropped from the
  // queue and the results and not queued again until let go. A plan made
  // as a scene loads names the art its first frame has just drawn.
  void Holding(const Key& key);
  void LetGo(const Key& key);
  // Waits until nothing is planned, queued or being drawn.
  void WaitIdle();
  int threads() const { return int(workers_.size()); }
  // From now on only `count` of the threads (at least one) draw; the others
  // wait. Many threads get the first screen ready sooner, but each holds a
  // band and a heap of its own while drawing: fewer keep memory low later.
  void LimitThreads(int count);

  // Draws one queued band on the caller's thread (the frame's spare time
  // where there are no threads); false when none is queued.
  bool DrawOneQueued();

  // The whole job drawn on the caller's thread.
  static RasterResult Rasterise(const RasterJob& job);
  // The order results come in: kRasterFormat where the build's software
  // drawing reads them, else the reader's own (kReadFormat), which a GPU
  // renderer takes as it is: a large picture is then never copied to be
  // reordered, and is held once, not twice, while it is made. Smeared
  // pictures are made in kRasterFormat.
  static Uint32 DeliveredFormat();

 private:
  struct Band {
    Key key;
    int row0 = 0, rows = 0;
  };
  struct Build {
    RasterJob job;
    int bands = 1;
    int left = 1;     // bands not yet finished
    int running = 0;  // bands being drawn
    bool unwanted = false;
    RasterResult result;
  };
  bool Queues() const { return !workers_.empty() || inFrame_; }
  void RequestLocked(const RasterJob& job);
  void KeepOnlyLocked(const std::set<Key>& keep);
  // Forgets the job's queued bands; one being drawn finishes and is dropped.
  void DropBuildLocked(const Key& key);
  void Work(int index);
  void DrawBand(std::unique_lock<std::mutex>& lock, const Band& band);
  bool TakeBandOf(const Key& key, Band& band);
  static int BandsFor(const RasterJob& job);

  std::mutex mutex_;
  std::condition_variable wake_;  // workers: work is queued, or stop
  std::condition_variable done_;  // waiters: a job finished
  std::deque<std::function<void()>> tasks_;
  std::deque<Band> bands_;
  std::map<Key, Build> building_;
  std::map<Key, RasterResult> finished_;
  std::set<Key> held_;  // see Holding
  std::map<std::string, bool> bandable_;  // per file: bands give the whole's pixels
  uint64_t generation_ = 0;
  int busy_ = 0;  // tasks being run
  int active_ = 1 << 30;  // workers with a lower index take work
  bool stop_ = false;
  bool inFrame_ = false;
  std::vector<std::thread> workers_;
};
