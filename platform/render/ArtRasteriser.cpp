#include "platform/render/ArtRasteriser.h"

#include <algorithm>

ArtRasteriser::ArtRasteriser(int threads) {
  for (int i = 0; i < threads; ++i) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // fewer threads, or none: Await then rasterises on the caller's thread
    }
  }
}

ArtRasteriser::~ArtRasteriser() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

RasterResult ArtRasteriser::Rasterise(const RasterJob& job) {
  RasterResult result;
  result.surface = RasteriseSvg(job.file, job.width, job.height, result.reason);
  return result;
}

void ArtRasteriser::Request(const RasterJob& job) {
  if (workers_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    const Key key = job.key();
    unwanted_.erase(key);
    if (running_.count(key) || finished_.count(key)) return;
    if (std::any_of(queue_.begin(), queue_.end(), [&](const RasterJob& j) { return j.key() == key; })) return;
    queue_.push_back(job);
  }
  wake_.notify_one();
}

bool ArtRasteriser::TakeIfDone(const Key& key, RasterResult& result) {
  std::lock_guard lock(mutex_);
  auto it = finished_.find(key);
  if (it == finished_.end()) return false;
  result = std::move(it->second);
  finished_.erase(it);
  return true;
}

RasterResult ArtRasteriser::Await(const RasterJob& job) {
  const Key key = job.key();
  {
    std::unique_lock lock(mutex_);
    // Queued behind other art: do it here rather than wait for the queue.
    auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const RasterJob& j) { return j.key() == key; });
    if (queued != queue_.end()) queue_.erase(queued);
    unwanted_.erase(key);
    done_.wait(lock, [&] { return !running_.count(key); });
    if (auto it = finished_.find(key); it != finished_.end()) {
      RasterResult result = std::move(it->second);
      finished_.erase(it);
      return result;
    }
  }
  return Rasterise(job);
}

bool ArtRasteriser::Knows(const Key& key) {
  std::lock_guard lock(mutex_);
  return running_.count(key) || finished_.count(key) ||
         std::any_of(queue_.begin(), queue_.end(), [&](const RasterJob& j) { return j.key() == key; });
}

void ArtRasteriser::KeepOnly(const std::set<Key>& keep) {
  std::lock_guard lock(mutex_);
  std::erase_if(queue_, [&](const RasterJob& j) { return !keep.count(j.key()); });
  std::erase_if(finished_, [&](const auto& entry) { return !keep.count(entry.first); });
  for (const Key& key : running_)
    if (!keep.count(key)) unwanted_.insert(key);
}

void ArtRasteriser::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    RasterJob job = std::move(queue_.front());
    queue_.pop_front();
    const Key key = job.key();
    running_.insert(key);
    lock.unlock();
    RasterResult result = Rasterise(job);
    lock.lock();
    running_.erase(key);
    if (!unwanted_.erase(key)) finished_[key] = std::move(result);
    done_.notify_all();
  }
}
