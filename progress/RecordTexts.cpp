/*
 * Formats speeds and durations as short text, choosing a duration's units by its size.
 */
#include "progress/RecordTexts.h"

#include <cstdio>

std::string RecordTexts::Speed(int rpm) { return std::to_string(rpm) + " RPM"; }

std::string RecordTexts::Duration(long long seconds) {
  if (seconds < 0) seconds = 0;
  char text[48];
  // Divisions drop the remainder: 7659 s gives "2 h 07 min" and loses 39 s.
  if (seconds < 60) std::snprintf(text, sizeof text, "%lld s", seconds);
  else if (seconds < 3600) std::snprintf(text, sizeof text, "%lld min %02lld s", seconds / 60, seconds % 60);
  else std::snprintf(text, sizeof text, "%lld h %02lld min", seconds / 3600, seconds % 3600 / 60);
  return text;
}
