/*
 * Runs one advertisement through load, show and release, with at most one delayed answer pending.
 */
#include "platform/ads/AdSlot.h"

#include "platform/ads/AdClock.h"
#include "platform/ads/AdSupply.h"

// The delayed answer captures this, so it must not outlive the slot.
AdSlot::~AdSlot() { AdClock::Cancel(pending_); }

void AdSlot::Load(std::function<void()> onLoaded, std::function<void(const std::string&)> onFailed,
                  std::string refusal) {
  if (state_ != State::Empty) return;
  state_ = State::Loading;
  const bool fills = refusal.empty() && AdSupply::CanLoad(network_);
  if (refusal.empty()) refusal = AdSupply::NoLoadReason(network_);
  const float seconds = fills ? AdSupply::kLoadSeconds : AdSupply::kFailedLoadSeconds;
  pending_ = AdClock::After(seconds, [this, fills, refusal, onLoaded, onFailed] {
    // Updated before the callbacks, so that a handler may show or load again at once.
    pending_ = 0;
    state_ = fills ? State::Ready : State::Empty;
    if (fills && onLoaded) onLoaded();
    if (!fills && onFailed) onFailed(refusal);
  });
}

bool AdSlot::BeginShow() {
  if (state_ != State::Ready) return false;
  state_ = State::Showing;
  return true;
}

void AdSlot::EndShow() {
  // Guarded, so a late end cannot disturb a load begun after Clear.
  if (state_ == State::Showing) state_ = State::Empty;
}

void AdSlot::Clear() {
  AdClock::Cancel(pending_);
  pending_ = 0;
  state_ = State::Empty;
}
