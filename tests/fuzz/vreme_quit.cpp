// The stored last visit ("VremeQuit"): any text reads as a date-time or as
// none, and a start decides its streak from it without a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/LocaleDateTime.h"
#include "shop/DailyRewardStreak.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Log::SetEnabled(false), true);
  (void)quiet;
  const std::string stored(reinterpret_cast<const char*>(data), size);
  const auto visit = DailyRewardStreak::ReadVremeQuit(stored);
  const LocalDateTime today{2024, 3, 1, 12, 0, 0};
  for (int levelReward = -1; levelReward <= 7; ++levelReward)
    DailyRewardStreak::DecideShowing(levelReward, stored, today);
  if (!visit) return 0;
  if (!visit->IsValid()) std::abort();
  // What was read is written back as a text that reads the same, for every year
  // the writer has a text for (1000 to 9999; others are written empty).
  const std::string text = DailyRewardStreak::VremeQuitText(*visit);
  const auto back = DailyRewardStreak::ReadVremeQuit(text);
  if (!text.empty() && (!back || back->ToIso() != visit->ToIso())) std::abort();
  DailyRewardStreak::DecideOutcome(*visit, today);
  DailyRewardStreak::DecideOutcome(today, *visit);
  return 0;
}
