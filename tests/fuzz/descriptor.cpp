// The promotion descriptor as it arrives from the network, read by all three
// handlers, and the store links made from the ids it carries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "promo/DescriptorParser.h"
#include "promo/StoreLinks.h"

namespace {

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '%';
}

// An id must never add query keys, a fragment, spaces or a path to an address.
void CheckLinkOf(std::string_view id) {
  const std::string encoded = Pexwick::EncodeQueryValue(id);
  for (char c : encoded)
    if (!IsUnreserved(c)) std::abort();
  if (Pexwick::MarketLink(id) != "market://details?id=" + encoded) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Log::SetEnabled(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const Pexwick::PromoKind* kind : {&Pexwick::kSelfCrossPromo, &Pexwick::kNativeAds, &Pexwick::kMoreApps}) {
    auto descriptor = Pexwick::parseResponse(*kind, text, "com.example.own");
    if (!descriptor) continue;
    if (descriptor->AppsCount != static_cast<int>(descriptor->Items.size())) std::abort();
    for (const auto& item : descriptor->Items) {
      if (kind->dropsOwnApp && item.Id == "com.example.own") std::abort();
      CheckLinkOf(item.Id);
    }
  }
  return 0;
}
