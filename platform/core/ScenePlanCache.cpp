/*
 * Makes build plans from scene and prefab files and keeps them in one cache shared by callers and
 * a background worker. For a scene, whoever claims its slot first builds the plan, and the others
 * wait on that slot until the plan is there. The mutex guards the maps, the queue and the flags,
 * but is released while files are read and parsed, so different plans can be made side by side.
 * Prefabs have no slots, so two callers may build the same one at once.
 */
#include "platform/core/ScenePlanCache.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {

// One plan, made by whoever claims it first; the other side waits for it.
struct Slot {
  // Both fields change under the cache's mutex. A claimed slot with a null plan is still being
  // built.
  bool claimed = false;
  std::shared_ptr<const ScenePlan> plan;
};

struct Cache {
  std::mutex mutex;
  std::condition_variable made;
  std::map<std::string, std::shared_ptr<Slot>> scenes;
  std::map<std::string, std::shared_ptr<const RootPlan>> prefabs;
  std::deque<std::pair<std::string, std::string>> queue;  // path, scenes folder
  std::thread worker;
  bool working = false;
  bool stopping = false;

  ~Cache() { Stop(); }

  // The lock is released before the join because the worker needs it to see `stopping`. The worker
  // looks only between plans, so this waits for the one in progress. Clearing the flags afterwards
  // lets a later PrepareInBackground start a new worker.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      queue.clear();
    }
    if (worker.joinable()) worker.join();
    std::lock_guard lock(mutex);
    stopping = false;
    working = false;
  }

  // Called with the lock held: the slot of `path`, claimed for the caller if
  // free. A plan whose files changed since is dropped for a fresh slot.
  std::shared_ptr<Slot> SlotOf(const std::string& path, bool& claimedNow, bool checkFiles) {
    auto& slot = scenes[path];
    // Only a finished plan is checked, so a slot being built is never replaced here. Holders of
    // the old slot keep it alive through their shared_ptr.
    if (slot && checkFiles && slot->plan && !Unchanged(slot->plan->sources)) slot.reset();
    if (!slot) slot = std::make_shared<Slot>();
    claimedNow = !slot->claimed;
    slot->claimed = true;
    return slot;
  }

  void Fill(Slot& slot, const std::string& path, const std::string& scenesDir) {
    auto plan = std::make_shared<const ScenePlan>(BuildPlan::SceneFile(path, scenesDir));
    {
      // Stored under the lock so that a waiter cannot test for the plan, miss it, and then sleep
      // through the notification.
      std::lock_guard lock(mutex);
      slot.plan = std::move(plan);
    }
    made.notify_all();
  }

  void Work() {
    for (;;) {
      std::unique_lock lock(mutex);
      if (stopping || queue.empty()) {
        // Cleared under the same lock that found the queue empty, so a path queued afterwards sees
        // that a new worker is needed.
        working = false;
        return;
      }
      auto [path, scenesDir] = std::move(queue.front());
      queue.pop_front();
      bool mine = false;
      auto slot = SlotOf(path, mine, false);
      lock.unlock();
      // A path that a load has already claimed is skipped rather than built twice.
      if (mine) Fill(*slot, path, scenesDir);
    }
  }
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

SPINNER_STATIC_RESET(ScenePlanCache, [] { ScenePlanCache::Clear(); })

namespace ScenePlanCache {

std::shared_ptr<const ScenePlan> Scene(const std::string& path, const std::string& scenesDir) {
  Cache& c = cache();
  std::unique_lock lock(c.mutex);
  bool mine = false;
  auto slot = c.SlotOf(path, mine, true);
  if (mine) {
    lock.unlock();
    c.Fill(*slot, path, scenesDir);
    lock.lock();
  }
  // Returns at once for the caller that filled the slot itself.
  c.made.wait(lock, [&] { return slot->plan != nullptr; });
  return slot->plan;
}

void PrepareNow(const std::vector<std::string>& paths, const std::string& scenesDir,
                const std::vector<std::string>& prefabNames) {
  const size_t jobs = paths.size() + prefabNames.size();
  // Shared job counter: with 3 scenes and 2 prefabs, jobs 0 to 2 are scenes, and 3 and 4 are
  // prefabs 0 and 1.
  std::atomic<size_t> next = 0;
  auto work = [&] {
    for (size_t at = next++; at < jobs; at = next++)
      if (at < paths.size()) Scene(paths[at], scenesDir);
      else Prefab(prefabNames[at - paths.size()], scenesDir);
  };
  // The calling thread works too, so a thread that cannot be had costs
  // only time.
  const size_t helpers = std::min<size_t>(jobs, std::max(1u, std::thread::hardware_concurrency())) - (jobs > 0);
  // With 5 jobs and 4 hardware threads, 3 helpers join the caller; with no jobs there are none.
  std::vector<std::thread> pool;
  try {
    for (size_t i = 0; i < helpers; ++i) pool.emplace_back(work);
  } catch (const std::system_error& e) {
    Log::Warning(std::string("scene files are read on fewer threads: ") + e.what());
  }
  work();
  for (auto& t : pool) t.join();
}

void PrepareInBackground(const std::vector<std::string>& paths, const std::string& scenesDir) {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  for (auto& p : paths) c.queue.emplace_back(p, scenesDir);
  if (c.working) return;
  if (c.worker.joinable()) c.worker.join();  // done: it cleared `working` as it left
  try {
    c.worker = std::thread([&c] { c.Work(); });
    // The lock is still held, so the new worker cannot reach its own write to `working` before
    // this one.
    c.working = true;
  } catch (const std::system_error& e) {
    // The plans are then made when the loads ask for them.
    Log::Warning(std::string("scene files are read when loaded: no worker thread (") + e.what() + ")");
    c.queue.clear();
  }
}

std::shared_ptr<const RootPlan> Prefab(const std::string& name, const std::string& scenesDir) {
  const std::string key = scenesDir + "/prefabs/" + name;
  Cache& c = cache();
  {
    std::lock_guard lock(c.mutex);
    if (auto it = c.prefabs.find(key); it != c.prefabs.end() && Unchanged(it->second->sources)) return it->second;
  }
  auto plan = std::make_shared<const RootPlan>(BuildPlan::Root(nlohmann::json{{"prefab", name}}, scenesDir));
  std::lock_guard lock(c.mutex);
  // If two callers built the same prefab, the later one replaces the map's entry; the earlier
  // caller's plan stays valid.
  return c.prefabs[key] = std::move(plan);
}

void Clear() {
  Cache& c = cache();
  // Must come before taking the lock, which Stop takes itself.
  c.Stop();
  std::lock_guard lock(c.mutex);
  c.scenes.clear();
  c.prefabs.clear();
}

}  // namespace ScenePlanCache
