/*
 * Passes a stored whole number through and turns a negative one into 0; an absent one stays none,
 * so a caller can tell it from a stored 0.
 */
#include "progress/StoredCount.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

std::optional<int> StoredCount::Read(const char* key, const char* owner) {
  std::optional<int> count = PlayerPrefs::GetWholeNumber(key);
  if (count && *count < 0) {
    Log::Warning(std::string(owner) + ": stored \"" + key + "\" is negative (" + std::to_string(*count) +
                 "); read as 0");
    return 0;
  }
  return count;
}
