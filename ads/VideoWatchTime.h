// A shop item's video counter: the item unlocks once `videoTime` videos have
// been watched. It sits on a child of the item (the item carries the button);
// its own children 0 and 1 carry the count and the call-to-action labels.
// The count lives in the store under `nameTime`; the unlock flag under the
// item's name, which this counter extends with its own name when created.
#pragma once
#include <string>

#include "platform/core/Component.h"

class VideoWatchTime : public Component {
  SPINNER_COMPONENT(VideoWatchTime)

 public:
  int videoTime = 0;     // videos to watch before the item unlocks
  std::string nameTime;  // the preference key of this item's counter, unique per item
  ObjectRef Scoler;     // the carousel's content area
  ObjectRef popUpFunc;  // the object that carries the shop
  int val = 0;          // this item's catalogue index

  void RewardedVideoAdCaller();
  void VideoWatched();
  void TempUnLock();

  void Awake() override;

 private:
  // The completion step: one video fewer; at none left, the item unlocks.
  void Complete();
  // The item was unlocked in an earlier run: shown as such, with no sound,
  // analytics or counting, since nothing new happened.
  void RestoreUnlocked();
  void ShowCount(int count);
  void SetButtonUsable(bool usable);
};
