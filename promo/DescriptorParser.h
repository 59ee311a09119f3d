// Reads a downloaded or cached promotion descriptor (outside input) into its
// parsed form. Wrong shapes, oversized or deeply nested text give none and the
// handler's "Json parse error" line; nothing is thrown.
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

#include "promo/PromoDescriptor.h"
#include "promo/PromoKind.h"

namespace Pexwick {

inline constexpr std::string_view kAppsListKey = "AppsList";
inline constexpr std::string_view kAndroidSuffix = "-Android";
inline constexpr std::string_view kIosSuffix = "-iOS";

// Deeper text is refused before parsing; a real descriptor is three levels deep.
inline constexpr int kMaxDescriptorDepth = 32;

// The descriptor, or none. Handlers that drop their own app skip every item
// whose "Id" equals ownAppId.
std::optional<CrossPromoDescriptor> parseResponse(const PromoKind& kind, std::string_view json,
                                                  std::string_view ownAppId);

// One app object; a key that is missing (or not text) gives no text.
AppItem parseItem(const nlohmann::json& node);

}  // namespace Pexwick
