// The three promotion handlers' fixed traits: log prefix, cache file names,
// whether the game's own app is dropped while parsing, and download limits.
// Shared by the descriptor parser and the cache utilities.
#pragma once
#include <cstddef>
#include <string_view>

namespace Pexwick {

struct PromoKind {
  std::string_view logPrefix;           // e.g. "SelfCrossPromo: "
  std::string_view descriptorFileName;  // e.g. "Pexwick_SelfCrossPromo.json"
  std::string_view iconFilePrefix;      // icon i is prefix + i + ".png"
  bool dropsOwnApp;                     // the window and the tile never promote the game itself
  bool logsFailureText;                 // the more-apps page logs a parse failure's own text first
};

inline constexpr PromoKind kSelfCrossPromo{"SelfCrossPromo: ", "Pexwick_SelfCrossPromo.json",
                                           "SelfCrossPromo_", true, false};
inline constexpr PromoKind kNativeAds{"NativeAds: ", "Pexwick_NativeAds.json", "NativeAds_", true, false};
inline constexpr PromoKind kMoreApps{"MoreAppsPage: ", "Pexwick_MoreApps.json", "MoreAppIcon_", false, true};

// Larger answers are transport errors; larger cached files are not read.
inline constexpr std::size_t kMaxDescriptorBytes = 1024 * 1024;
inline constexpr std::size_t kMaxIconBytes = 4 * 1024 * 1024;

}  // namespace Pexwick
