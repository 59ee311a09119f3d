/*
 * Copies the personal records into text lines whenever the component is enabled. OnEnable and the
 * registered ShowRecords operation share one path, which reads the class-wide values afresh and
 * hands each to Show as text. A record that changes while the panel is open appears only at the
 * next ShowRecords call.
 */
#include "menus/RecordsPanel.h"

#include <cmath>
#include <string>

#include "platform/core/SettingCodec.h"
#include "platform/ui/Text.h"
#include "progress/PersonalRecords.h"
#include "progress/RecordTexts.h"

SPINNER_REGISTER_COMPONENT(RecordsPanel)

namespace {
// A line whose handle is empty is skipped, so a scene may leave some of them out.
void Show(const Handle<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

void RecordsPanel::Reflect(TypeBuilder<RecordsPanel>& t) {
  t.Setting("topSpeedText", &RecordsPanel::topSpeedText)
      .Setting("longestSpinText", &RecordsPanel::longestSpinText)
      .Setting("spinsText", &RecordsPanel::spinsText)
      .Setting("revolutionsText", &RecordsPanel::revolutionsText)
      .Setting("spinTimeText", &RecordsPanel::spinTimeText)
      .Op("ShowRecords", &RecordsPanel::ShowRecords);
}

void RecordsPanel::OnEnable() { ShowRecords(); }

void RecordsPanel::ShowRecords() {
  Show(topSpeedText, RecordTexts::Speed(PersonalRecords::topSpeedRpm));
  Show(longestSpinText, RecordTexts::Duration(PersonalRecords::longestSpinSeconds));
  Show(spinsText, std::to_string(PersonalRecords::spins));
  // Whole ones, as they are stored: the panel reads the same before and after a restart.
  Show(revolutionsText, std::to_string(static_cast<long long>(std::floor(PersonalRecords::revolutions))));
  // Cut to whole seconds before formatting: 59.9 is passed on as 59.
  Show(spinTimeText, RecordTexts::Duration(static_cast<long long>(std::floor(PersonalRecords::spinningSeconds))));
}
