// The shop's catalogue as data, free of scenes: prices by position, and the
// persisted record "ShopItems" (item statuses joined with "#") read back and
// brought in line with the number of items the scene has. `Shop` asks these
// and does the storing.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "progress/GlobalVariables.h"

namespace ShopCatalogue {

inline constexpr int kLocked = 0;
inline constexpr int kOwned = 2;
inline constexpr int kEquipped = 3;

// price(0) = 0, price(1) = initialPrice, price(k) = price(k-1) + 50 * (k+1).
int PriceAt(int index, int initialPrice);

// A field of the record as a status: a plain decimal number ("0", "2", "3").
// Anything else (empty, signs, spaces, letters, too large) is not one.
std::optional<int> ParseStatus(const std::string& field);

// Splits at every "#"; an empty text is one empty field.
std::vector<std::string> SplitRecord(const std::string& record);
std::string JoinRecord(const std::vector<std::string>& texts);

// The catalogue built from the stored record (none: a first run) for a scene of `count` items.
struct Built {
  std::vector<GlobalVariables::Item> items;
  std::vector<std::string> texts;   // each status as decimal text
  std::string record;               // what "ShopItems" holds afterwards
  bool write = false;               // the record must be written and the store flushed
  std::optional<int> equipped;      // the last field that read 3, if any
  std::vector<int> damagedFields;   // fields that were not decimal numbers, read as locked
};
Built Build(const std::optional<std::string>& stored, int count, int initialPrice);

}  // namespace ShopCatalogue
