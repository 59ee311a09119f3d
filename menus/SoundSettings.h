// The settings screen's two switches: effects ("SoundOnOff") and music
// ("MusicOnOff"). Each object's image marks its switch as off while the
// image is enabled; both switches are stored together on every change.
#pragma once
#include "platform/core/Component.h"

class SoundSettings : public Component {
  SPINNER_COMPONENT(SoundSettings)

 public:
  void InitialiseSoundSettings();
  void SoundOnOff();
  void MusicOnOff();

  void Start() override;

 private:
  GameObject* FindSwitch(const char* objectName) const;
  static void StoreSwitches();
};
