// The free-coins requester: its button asks for a rewarded video, and a
// watched video pays GlobalVariables.coinsReward. The flag stored under the
// parent object's name records that the reward was taken.
#pragma once
#include "platform/core/Component.h"

class WatchVideoCaller : public Component {
  SPINNER_COMPONENT(WatchVideoCaller)

 public:
  void RewardedVideoAdCaller();
  void VideoWatched();
  void TempUnLock();
};
