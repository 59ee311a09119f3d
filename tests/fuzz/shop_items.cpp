// The stored "ShopItems" record for a scene of 0 to 31 items: any text gives a
// catalogue of exactly that many items, and the record written back reads the
// same again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shop/ShopCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int count = data[0] % 32;
  const std::string stored(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto built = ShopCatalogue::Build(stored, count, 500);
  if (static_cast<int>(built.items.size()) != count || static_cast<int>(built.texts.size()) != count) std::abort();
  if (built.record != ShopCatalogue::JoinRecord(built.texts)) std::abort();
  for (int k = 0; k < count; ++k) {
    if (built.texts[k] != std::to_string(built.items[k].status)) std::abort();
    if (built.items[k].price != ShopCatalogue::PriceAt(k, 500)) std::abort();
  }
  if (built.equipped && (*built.equipped < 0 || *built.equipped >= count)) std::abort();

  const auto again = ShopCatalogue::Build(built.record, count, 500);
  if (again.record != built.record || again.write || !again.damagedFields.empty()) std::abort();
  return 0;
}
