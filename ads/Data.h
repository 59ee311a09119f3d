// The one point every network's completion goes through: the reward is
// delivered as the message "VideoWatched" to the scene object whose name the
// requester stored under "ObjectToFind". Holds no state; a later request
// overwrites the name, so the reward goes to the most recent requester.
#pragma once
#include "platform/core/Component.h"

class Data : public Component {
  SPINNER_COMPONENT(Data)

 public:
  static void RewardedAdWatched();
};
