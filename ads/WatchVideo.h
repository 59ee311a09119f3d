// The rewarded-video service, on the scene object "RewardedVideoCaller" that
// lives for the whole run. Its first three children are the no-video panel,
// the no-internet panel and the pause pop-up: world objects away from the
// main view, seen by moving the main camera to `positionOfPanel` while the
// children of the interface canvas `canvasName` are hidden.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/StaticReset.h"

class WatchVideo : public Component {
  SPINNER_COMPONENT(WatchVideo)

 public:
  bool DeleteAllPreferences = false;  // erase the whole preference store when created
  Vec3 positionOfPanel;               // world units: where the main camera moves while a panel shows
  std::string canvasName = "none";    // the canvas whose children a panel hides; "none": no canvas
  // Network D's placement for rewarded videos.
  std::string rewardedPlacement = "rewardedVideo";

  SPINNER_CLASS_WIDE(Vec3, initialCamerPosition);
  SPINNER_CLASS_WIDE(std::string, nameOfCanvas);
  // The canvas children a panel hid, so that closing it shows exactly those again.
  SPINNER_CLASS_WIDE(std::vector<ObjectRef>, hiddenCanvasChildren);

  void ShowRewardedAd();
  void HandleShowResult(int result);
  void Paused_Fun();

  void Awake() override;

  // Shows the canvas children a panel hid (all of them when none was recorded).
  static void ShowCanvasAgain();

 private:
  void ShowPanel(size_t index);
  void MoveCameraToPanel();
};
