#include "ads/RewardedRequest.h"

#include "ads/AdsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

namespace RewardedRequest {

bool Ask(Component& requester, const std::string& logLine) {
  GameObject* service = FindObject(AdsKeys::RewardedVideoCaller);
  if (!service || !service->activeInHierarchy()) return false;
  if (!logLine.empty()) Log::Info(logLine);
  PlayerPrefs::SetString(PrefKeys::ObjectToFind, requester.gameObject()->name);
  // Saved now: the name must outlive a restart while the video plays.
  PlayerPrefs::Save();
  service->SendMessage(AdsKeys::ShowRewardedAd);
  return true;
}

}  // namespace RewardedRequest
