/*
 * Turns queued jobs into finished surfaces around one set of queues and maps guarded by mutex_. A
 * request puts a job in building_ and its bands in bands_; workers, or a caller through Await or
 * DrawOneQueued, take bands off and draw them in DrawBand, and the last band moves the result to
 * finished_, where it waits to be taken or dropped. The methods ending in Locked, TakeBandOf and
 * DrawBand expect the caller to hold mutex_. The lock is released while a band is drawn or a task
 * runs, so the state may have changed once it is held again.
 */
#include "platform/render/ArtRasteriser.h"

#include <algorithm>
#include <cmath>

#include "platform/image/PixelFormats.h"
#include "platform/image/RotationalSmear.h"
#include "platform/render/PixelPainter.h"

ArtRasteriser::ArtRasteriser(int threads) {
  PixelFormats::KeepForTheRun();  // before the first worker meets one
  for (int i = 0; i < threads; ++i) {
    try {
      workers_.emplace_back([this, i] { Work(i); });
    } catch (const std::system_error&) {
      break;  // fewer threads, or none: Await then rasterises on the caller's thread
    }
  }
}

ArtRasteriser::ArtRasteriser(InFrame) : inFrame_(true) {}

ArtRasteriser::~ArtRasteriser() {
  {
    // stop_ changes under the mutex so that a worker about to sleep cannot miss it. Work already
    // begun is finished before join returns; only what is still queued is thrown away.
    std::lock_guard lock(mutex_);
    stop_ = true;
    tasks_.clear();
    bands_.clear();
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

RasterResult ArtRasteriser::Rasterise(const RasterJob& job) {
  RasterResult result;
  // The smear reads and makes the window's order; it makes a new picture anyway.
  const Uint32 format = job.smearDegrees > 0 ? kRasterFormat : DeliveredFormat();
  result.surface = InRasterFormat(RasteriseSvg(job.file, job.width, job.height, result.reason), format);
  if (result.surface && job.smearDegrees > 0) {
    result.surface = SmearAroundCentre(*result.surface, float(job.smearDegrees));
    if (!result.surface) result.reason = "no memory to smear " + std::to_string(job.width) + "x" + std::to_string(job.height);
  }
  return result;
}

Uint32 ArtRasteriser::DeliveredFormat() { return PixelPainter::Built() ? kRasterFormat : kReadFormat; }

int ArtRasteriser::BandsFor(const RasterJob& job) {
  if (job.smearDegrees > 0) return 1;  // every pixel's smear reads the whole picture
  const long long pixels = (long long)std::max(0, job.width) * std::max(0, job.height);
  // Rounds up: 1024 x 1024 is 1048576 pixels, exactly 4 bands, and one pixel more would make 5.
  // The clamp below keeps at least one band, even for an empty picture, and never more bands than
  // rows.
  const long long bands = (pixels + kBandPixels - 1) / kBandPixels;
  return int(std::clamp<long long>(bands, 1, std::min(kMaxBands, std::max(1, job.height))));
}

void ArtRasteriser::Request(const RasterJob& job) {
  if (!Queues()) return;
  {
    std::lock_guard lock(mutex_);
    RequestLocked(job);
  }
  wake_.notify_all();
}

void ArtRasteriser::Replace(const std::vector<RasterJob>& jobs, uint64_t generation) {
  if (!Queues()) return;
  std::set<Key> keep;
  for (const RasterJob& job : jobs) keep.insert(job.key());
  {
    std::lock_guard lock(mutex_);
    // An equal generation still applies, so calls that leave it at 0 work until a numbered plan
    // has been applied.
    if (generation < generation_) return;
    generation_ = generation;
    // Dropping comes first, so only wanted jobs keep their place; the requests after it then skip
    // what is still building or finished.
    KeepOnlyLocked(keep);
    for (const RasterJob& job : jobs) RequestLocked(job);
  }
  wake_.notify_all();
}

void ArtRasteriser::RequestLocked(const RasterJob& job) {
  const Key key = job.key();
  if (finished_.count(key) || held_.count(key)) return;
  if (auto it = building_.find(key); it != building_.end()) {
    // A job marked for dropping while it is being drawn is wanted again, so its result is kept
    // instead of being drawn twice.
    it->second.unwanted = false;
    return;
  }
  int bands = BandsFor(job);
  if (bands > 1) {
    // Decided once per file; the file is small next to its raster.
    auto known = bandable_.find(job.file);
    if (known == bandable_.end()) {
      std::string text;
      known = bandable_.emplace(job.file, ReadSvgText(job.file, text) && SvgBandsMatchWhole(text)).first;
    }
    if (!known->second) bands = 1;
  }
  Build& build = building_[key];
  build.job = job;
  build.bands = build.left = bands;
  for (int i = 0; i < bands; ++i) {
    // Each band starts where the one before ends, whatever the rounding: 1000 rows in 3 bands give
    // 333, 333 and 334.
    const int row0 = job.height * i / bands, row1 = job.height * (i + 1) / bands;
    bands_.push_back({key, row0, row1 - row0});
  }
}

void ArtRasteriser::Post(std::function<void()> task) {
  // Runs before the lock is taken, as the task may itself call Replace, which locks mutex_.
  if (inFrame_) return task();
  if (workers_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_all();  // one may be a thread told to wait
}

bool ArtRasteriser::TakeIfDone(const Key& key, RasterResult& result) {
  std::lock_guard lock(mutex_);
  auto it = finished_.find(key);
  if (it == finished_.end()) return false;
  result = std::move(it->second);
  finished_.erase(it);
  return true;
}

bool ArtRasteriser::TakeOtherBucket(const Key& key, Key& taken, RasterResult& result) {
  std::lock_guard lock(mutex_);
  auto best = finished_.end();
  // Size difference in octaves: 768 against 1536 is 1.0, just inside kStandInOctaves, while 512
  // against 1536 is about 1.58 and refused.
  auto distance = [&](int bucket) { return std::abs(std::log2(float(bucket) / float(std::max(1, key.second)))); };
  // Keys sort by file and then bucket, so one file's results lie side by side. Failed results are
  // passed over, and on a tie the smaller bucket wins because it comes first.
  for (auto it = finished_.lower_bound({key.first, 0}); it != finished_.end() && it->first.first == key.first; ++it)
    if (it->second.surface && distance(it->first.second) <= kStandInOctaves &&
        (best == finished_.end() || distance(it->first.second) < distance(best->first.second)))
      best = it;
  if (best == finished_.end()) return false;
  taken = best->first;
  result = std::move(best->second);
  finished_.erase(best);
  return true;
}

bool ArtRasteriser::TakeBandOf(const Key& key, Band& band) {
  auto it = std::find_if(bands_.begin(), bands_.end(), [&](const Band& b) { return b.key == key; });
  if (it == bands_.end()) return false;
  band = *it;
  bands_.erase(it);
  return true;
}

RasterResult ArtRasteriser::Await(const RasterJob& job) {
  const Key key = job.key();
  std::unique_lock lock(mutex_);
  // A plan being made most likely queues this job in bands for every
  // thread: a few milliseconds' wait beats drawing it alone here.
  done_.wait(lock, [&] { return tasks_.empty() && busy_ == 0; });
  if (auto it = building_.find(key); it != building_.end()) {
    // Without this, a job dropped while it was being drawn would be discarded by its last band and
    // drawn all over again below.
    it->second.unwanted = false;
    // Bands still queued are drawn here rather than behind other art.
    for (Band band; TakeBandOf(key, band);) DrawBand(lock, band);
    done_.wait(lock, [&] { return !building_.count(key); });
  }
  if (auto it = finished_.find(key); it != finished_.end()) {
    RasterResult result = std::move(it->second);
    finished_.erase(it);
    return result;
  }
  // Reached when the job was never queued or its result has been taken by another caller. Drawing
  // without the lock lets the workers go on.
  lock.unlock();
  return Rasterise(job);
}

bool ArtRasteriser::Knows(const Key& key) {
  std::lock_guard lock(mutex_);
  return building_.count(key) || finished_.count(key);
}

void ArtRasteriser::WaitIdle() {
  std::unique_lock lock(mutex_);
  // Without threads nothing else would draw the queued bands, so waiting for them would never end.
  if (workers_.empty()) return;
  done_.wait(lock, [&] { return tasks_.empty() && busy_ == 0 && building_.empty(); });
}

void ArtRasteriser::KeepOnly(const std::set<Key>& keep) {
  std::lock_guard lock(mutex_);
  KeepOnlyLocked(keep);
}

void ArtRasteriser::Holding(const Key& key) {
  std::lock_guard lock(mutex_);
  // Being held stops later requests. A build in progress is marked unwanted, so its result does
  // not return to finished_.
  held_.insert(key);
  finished_.erase(key);
  DropBuildLocked(key);
}

void ArtRasteriser::LetGo(const Key& key) {
  std::lock_guard lock(mutex_);
  held_.erase(key);
}

// A job some of whose bands are being drawn finishes (its queued bands
// included) and is then dropped; the others go at once.
void ArtRasteriser::KeepOnlyLocked(const std::set<Key>& keep) {
  std::erase_if(finished_, [&](const auto& entry) { return !keep.count(entry.first); });
  // The keys are gathered first because DropBuildLocked erases from building_, which would
  // invalidate the loop's iterator.
  std::vector<Key> unwanted;
  for (const auto& [key, build] : building_)
    if (!keep.count(key)) unwanted.push_back(key);
  for (const Key& key : unwanted) DropBuildLocked(key);
}

void ArtRasteriser::DropBuildLocked(const Key& key) {
  auto it = building_.find(key);
  if (it == building_.end()) return;
  // The entry and its queued bands must stay: the threads drawing look it up again afterwards, and
  // it is removed only when left reaches 0.
  if (it->second.running > 0) {
    it->second.unwanted = true;
    return;
  }
  std::erase_if(bands_, [&](const Band& b) { return b.key == key; });
  building_.erase(it);
}

// Draws one band with the lock released; the first band to finish makes the
// whole surface, every band copies its rows into it.
void ArtRasteriser::DrawBand(std::unique_lock<std::mutex>& lock, const Band& band) {
  Build* build = &building_.at(band.key);
  const RasterJob job = build->job;
  const bool whole = build->bands == 1;
  ++build->running;
  lock.unlock();
  RasterResult part;
  std::string text;
  if (whole) {
    part = Rasterise(job);
  } else if (!ReadSvgText(job.file, text)) {
    part.reason = "cannot read the file";
  } else {
    part.surface = RasteriseSvgRows(text, job.width, job.height, band.row0, band.rows, part.reason);
  }
  lock.lock();
  build = &building_.at(band.key);
  RasterResult& result = build->result;
  if (whole) {
    result = std::move(part);
  } else if (part.surface && result.reason.empty()) {
    if (!result.surface)
      result.surface = NewMappedSurface(job.width, job.height, DeliveredFormat());
    if (!result.surface) result.reason = "no memory for " + std::to_string(job.width) + "x" + std::to_string(job.height);
    if (result.surface) {
      SDL_Surface* to = result.surface.get();
      lock.unlock();  // bands fill rows of their own: no two copies meet
      const int rows = std::min(band.rows, part.surface->h), columns = std::min(to->w, part.surface->w);
      SDL_ConvertPixels(columns, rows, part.surface->format->format, part.surface->pixels, part.surface->pitch,
                        to->format->format, static_cast<char*>(to->pixels) + size_t(band.row0) * to->pitch, to->pitch);
      lock.lock();
      build = &building_.at(band.key);
    }
  } else if (result.reason.empty()) {
    result.reason = part.reason.empty() ? "a band could not be drawn" : part.reason;
  }
  --build->running;
  if (--build->left > 0) return;
  // A picture with missing rows is never delivered. The failure itself is stored as a result, so
  // the taker learns the reason.
  if (!build->result.reason.empty()) build->result.surface.reset();
  if (!build->unwanted) finished_[band.key] = std::move(build->result);
  building_.erase(band.key);
  done_.notify_all();
}

bool ArtRasteriser::DrawOneQueued() {
  std::unique_lock lock(mutex_);
  if (bands_.empty()) return false;
  const Band band = bands_.front();
  bands_.pop_front();
  DrawBand(lock, band);
  return true;
}

void ArtRasteriser::LimitThreads(int count) {
  {
    std::lock_guard lock(mutex_);
    active_ = std::max(1, count);
  }
  wake_.notify_all();
}

void ArtRasteriser::Work(int index) {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || (index < active_ && (!tasks_.empty() || !bands_.empty())); });
    if (stop_) return;
    if (!tasks_.empty()) {
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      // Counted before the lock is released; otherwise Await and WaitIdle could see an empty queue
      // and take the running task for done.
      ++busy_;
      lock.unlock();
      // Runs unlocked because a plan calls Replace. An exception leaving the task would end the
      // program, so tasks must catch their own.
      task();
      lock.lock();
      --busy_;
      done_.notify_all();
      continue;
    }
    const Band band = bands_.front();
    bands_.pop_front();
    DrawBand(lock, band);
  }
}
