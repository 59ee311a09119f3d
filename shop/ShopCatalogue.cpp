/*
 * Turns a stored status text and an item count into a full catalogue and its normalised record.
 * Build chooses between a first run and a stored record; both start from Blank, so items and texts
 * have one entry per scene item whatever the record holds. The caller learns from `write` whether
 * the record has to be stored.
 */
#include "shop/ShopCatalogue.h"

#include <charconv>

namespace ShopCatalogue {

int PriceAt(int index, int initialPrice) {
  if (index <= 0) return 0;
  int price = initialPrice;
  // From an initial price of 500, item 2 costs 500 + 150 = 650 and item 3 costs 650 + 200 = 850.
  for (int k = 2; k <= index; ++k) price += 50 * (k + 1);
  return price;
}

std::optional<int> ParseStatus(const std::string& field) {
  if (field.empty()) return std::nullopt;
  // Needed because from_chars accepts a leading minus; a number too large for an int passes here
  // and fails below.
  for (char c : field)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

std::vector<std::string> SplitRecord(const std::string& record) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t hash = record.find('#'); hash != std::string::npos; hash = record.find('#', start)) {
    fields.push_back(record.substr(start, hash - start));
    start = hash + 1;
  }
  // The rest after the last "#" is a field even when empty: "3#" gives "3" and "".
  fields.push_back(record.substr(start));
  return fields;
}

std::string JoinRecord(const std::vector<std::string>& texts) {
  std::string record;
  for (size_t i = 0; i < texts.size(); ++i) record += (i ? "#" : "") + texts[i];
  return record;
}

namespace {

// Every item locked, priced by position.
Built Blank(int count, int initialPrice) {
  Built b;
  b.items.resize(count);
  b.texts.assign(count, std::to_string(kLocked));
  for (int k = 0; k < count; ++k) b.items[k].price = PriceAt(k, initialPrice);
  return b;
}

Built FirstRun(int count, int initialPrice) {
  Built b = Blank(count, initialPrice);
  // Leaves `write` false, so a scene without items stores no record.
  if (count == 0) return b;
  b.items[0].status = kEquipped;
  b.texts[0] = std::to_string(kEquipped);
  b.record = JoinRecord(b.texts);
  b.write = true;
  return b;
}

// Loads the stored fields over a blank catalogue; fields past the scene's
// items are dropped and missing ones stay locked.
Built FromRecord(const std::string& stored, int count, int initialPrice) {
  Built b = Blank(count, initialPrice);
  const std::vector<std::string> fields = SplitRecord(stored);
  const int loaded = std::min(count, static_cast<int>(fields.size()));
  for (int k = 0; k < loaded; ++k) {
    std::optional<int> status = ParseStatus(fields[k]);
    if (!status) b.damagedFields.push_back(k);
    b.items[k].status = status.value_or(kLocked);
    b.texts[k] = std::to_string(b.items[k].status);
    if (b.items[k].status == kEquipped) b.equipped = k;
  }
  // Rebuilt from the parsed statuses: for three items, "3#2" becomes "3#2#0" and "03#0#0" becomes
  // "3#0#0", and both are written back.
  b.record = JoinRecord(b.texts);
  // Equal length and every field as the game writes it: the stored text stands.
  b.write = b.record != stored;
  return b;
}

}  // namespace

Built Build(const std::optional<std::string>& stored, int count, int initialPrice) {
  if (count < 0) count = 0;
  return stored ? FromRecord(*stored, count, initialPrice) : FirstRun(count, initialPrice);
}

}  // namespace ShopCatalogue
