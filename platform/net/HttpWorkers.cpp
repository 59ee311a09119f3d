#include "platform/net/HttpWorkers.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/net/HttpTransfer.h"

namespace {

// Two workers, so that one slow answer does not hold up every other request.
constexpr std::size_t kWorkerCount = 2;

class Workers {
 public:
  ~Workers() { Stop(); }  // joinable threads must not outlive the process's statics

  // False, with the reason in `why`, when no worker runs nor can be started.
  bool Submit(std::shared_ptr<HttpRequest> request, std::string& why) {
    std::lock_guard lock(mutex_);
    if (!StartIfNeeded(why)) return false;
    ++pending_;
    queue_.push_back(std::move(request));
    wake_.notify_one();
    return true;
  }

  void Fail(std::shared_ptr<HttpRequest> request, std::string error) {
    HttpResult result;
    result.error = std::move(error);
    std::lock_guard lock(mutex_);
    ++pending_;
    ready_.push_back({std::move(request), std::move(result)});
  }

  std::deque<HttpDelivery> TakeReady() {
    std::lock_guard lock(mutex_);
    pending_ -= ready_.size();
    return std::exchange(ready_, {});
  }

  std::size_t PendingCount() {
    std::lock_guard lock(mutex_);
    return pending_;
  }

  std::size_t ReadyCount() {
    std::lock_guard lock(mutex_);
    return ready_.size();
  }

  // Returns every request that was never delivered.
  std::vector<std::shared_ptr<HttpRequest>> Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      wake_.notify_all();
    }
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<HttpRequest>> undelivered(queue_.begin(), queue_.end());
    for (HttpDelivery& d : ready_) undelivered.push_back(std::move(d.request));
    queue_.clear();
    ready_.clear();
    pending_ = 0;
    stopping_ = false;
    return undelivered;
  }

 private:
  // One worker is enough to go on with; none, and the next request tries again.
  bool StartIfNeeded(std::string& why) {
    try {
      while (threads_.size() < kWorkerCount) threads_.emplace_back([this] { Run(); });
    } catch (const std::system_error& e) {
      why = e.what();
    }
    return !threads_.empty();
  }

  void Run() {
    for (;;) {
      std::shared_ptr<HttpRequest> request;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_.load() || !queue_.empty(); });
        if (stopping_) return;
        request = std::move(queue_.front());
        queue_.pop_front();
        if (request->IsCancelled()) {  // nobody waits for it any more
          --pending_;
          continue;
        }
      }
      HttpResult result = HttpTransfer::Perform(*request, stopping_);
      std::lock_guard lock(mutex_);
      if (stopping_) ready_.push_back({std::move(request), {}});
      else ready_.push_back({std::move(request), std::move(result)});
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> stopping_{false};
  std::deque<std::shared_ptr<HttpRequest>> queue_;
  std::deque<HttpDelivery> ready_;
  std::size_t pending_ = 0;  // submitted or failed, not yet taken by Pump
  std::vector<std::thread> threads_;
};

Workers& workers() {
  static Workers w;
  return w;
}

}  // namespace

namespace HttpWorkers {

bool Submit(std::shared_ptr<HttpRequest> request, std::string& why) { return workers().Submit(std::move(request), why); }
void Fail(std::shared_ptr<HttpRequest> request, std::string error) { workers().Fail(std::move(request), std::move(error)); }
std::deque<HttpDelivery> TakeReady() { return workers().TakeReady(); }
std::size_t PendingCount() { return workers().PendingCount(); }
std::size_t ReadyCount() { return workers().ReadyCount(); }
std::vector<std::shared_ptr<HttpRequest>> Stop() { return workers().Stop(); }

}  // namespace HttpWorkers
