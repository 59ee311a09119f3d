/*
 * Logs what network A reports for as long as the component is enabled. OnEnable attaches the
 * handlers, and each attachment leaves a function in detach_ that removes exactly that handler;
 * OnDisable runs these functions and empties the list. The two must stay paired: handlers left
 * attached would log each event once more after every new OnEnable.
 */
#include "ads/NetworkAListener.h"

#include "platform/ads/NetworkA.h"
#include "platform/core/Log.h"

SPINNER_REGISTER_COMPONENT(NetworkAListener)

namespace {

using Detachers = std::vector<std::function<void()>>;

// Adds the handler and stores the way to remove it. The id is captured by value but the event by
// reference, so the event must still exist when the detacher runs.
template <class Event, class Handler>
void Listen(Event& event, Handler handler, Detachers& detach) {
  const int id = event.Add(std::move(handler));
  detach.push_back([&event, id] { event.Remove(id); });
}

// Attaches seven handlers, so the three kinds give 21, and the five single events in OnEnable
// bring the total to 26. Each handler copies `noun`, since the string passed in is a temporary
// that is gone after the call.
void ListenToKind(NetworkA::KindCallbacks& kind, const std::string& noun, Detachers& detach) {
  Listen(kind.didFailToLoad, [noun](const std::string& location, const std::string& error) {
    Log::Info("didFailToLoad" + noun + ": " + location + ", " + error);
  }, detach);
  Listen(kind.didDismiss, [noun](const std::string& location) { Log::Info("didDismiss" + noun + ": " + location); }, detach);
  Listen(kind.didClose, [noun](const std::string& location) { Log::Info("didClose" + noun + ": " + location); }, detach);
  Listen(kind.didClick, [noun](const std::string& location) { Log::Info("didClick" + noun + ": " + location); }, detach);
  Listen(kind.didCache, [noun](const std::string& location) { Log::Info("didCache" + noun + ": " + location); }, detach);
  Listen(kind.shouldDisplay, [noun](const std::string& location) {
    Log::Info("shouldDisplay" + noun + ": " + location);
    return true;
  }, detach);
  Listen(kind.didDisplay, [noun](const std::string& location) { Log::Info("didDisplay" + noun + ": " + location); }, detach);
}

}  // namespace

void NetworkAListener::Reflect(TypeBuilder<NetworkAListener>&) {}

void NetworkAListener::OnEnable() {
  NetworkA::Callbacks& c = NetworkA::callbacks();
  ListenToKind(c.interstitial, "Interstitial", detach_);
  ListenToKind(c.moreApps, "MoreApps", detach_);
  ListenToKind(c.rewardedVideo, "RewardedVideo", detach_);
  Listen(c.didCompleteRewardedVideo, [](const std::string& location, int reward) {
    Log::Info("didCompleteRewardedVideo: " + location + ", " + std::to_string(reward));
  }, detach_);
  Listen(c.didFailToRecordClick, [](const std::string& location, const std::string& error) {
    Log::Info("didFailToRecordClick: " + location + ", " + error);
  }, detach_);
  Listen(c.didCacheInPlay, [](const std::string& location) { Log::Info("didCacheInPlay: " + location); }, detach_);
  Listen(c.didFailToLoadInPlay, [](const std::string& location, const std::string& error) {
    Log::Info("didFailToLoadInPlay: " + location + ", " + error);
  }, detach_);
  Listen(c.didPauseClickForConfirmation, [] { Log::Info("didPauseClickForConfirmation"); }, detach_);
}

void NetworkAListener::OnDisable() {
  for (auto& detach : detach_) detach();
  // Emptied so that the next OnDisable does not remove the same ids again.
  detach_.clear();
}
