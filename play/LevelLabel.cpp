/*
 * Fills a level label once and matches its parent's visibility to the timed mode.
 */
#include "play/LevelLabel.h"

#include <string>

#include "platform/core/SettingCodec.h"
#include "platform/ui/Text.h"
#include "play/RotateSpinner.h"
#include "progress/GlobalVariables.h"

SPINNER_REGISTER_COMPONENT(LevelLabel)

void LevelLabel::Reflect(TypeBuilder<LevelLabel>& t) { t.Setting("label", &LevelLabel::label); }

void LevelLabel::Update() {
  // An empty label leaves shown_ false, so a later frame can still fill it.
  if (shown_ || !label) return;
  shown_ = true;
  label->SetText("Level " + std::to_string(RotateSpinner::levelNo));
  if (GameObject* holder = label->gameObject()->parent()) holder->SetActive(GlobalVariables::timerMode);
}
