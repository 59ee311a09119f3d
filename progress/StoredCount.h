// A count read back from the preference store: a whole number of any stored
// type (PlayerPrefs::GetWholeNumber), where a negative one is warned about
// and read as 0, since no count the game keeps goes below zero.
#pragma once
#include <optional>

namespace StoredCount {

// None when the key is absent or holds no whole number. `owner` leads the warning.
std::optional<int> Read(const char* key, const char* owner);

}  // namespace StoredCount
