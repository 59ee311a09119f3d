// The last visit ("VremeQuit") that the daily rewards compare today with,
// stored at every pause and quit whichever scene is on: it sits on an object
// that lives for the whole run, while the daily-reward pop-up lives only in
// the main scene.
#pragma once
#include "platform/core/Component.h"

class LastVisit : public Component {
  SPINNER_COMPONENT(LastVisit)

 public:
  // Stores the local date and time now as the last visit, and saves.
  static void Store();

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};
