// One advertisement a network keeps for the game: empty, loading, ready or on
// screen. A load succeeds after AdSupply::kLoadSeconds when the network has
// fill and the device is online, and fails after kFailedLoadSeconds
// otherwise. Asking for a load while one is under way or one is ready
// changes nothing. The answer comes through the callbacks given to Load,
// on the main thread; a slot that is destroyed first never answers.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class AdSlot {
 public:
  enum class State { Empty, Loading, Ready, Showing };

  explicit AdSlot(char network) : network_(network) {}
  ~AdSlot();
  AdSlot(const AdSlot&) = delete;
  AdSlot& operator=(const AdSlot&) = delete;

  // A non-empty `refusal` is a fault the network finds itself (an ad-unit id
  // of the wrong form): the load then fails with that text.
  void Load(std::function<void()> onLoaded, std::function<void(const std::string&)> onFailed,
            std::string refusal = {});
  bool IsReady() const { return state_ == State::Ready; }
  State state() const { return state_; }
  // Ready -> Showing; false (nothing changes) when there is nothing to show.
  bool BeginShow();
  // Showing -> Empty.
  void EndShow();
  void Clear();

 private:
  char network_;
  State state_ = State::Empty;
  uint64_t pending_ = 0;
};
