// One handler's cache in the persistent data folder: its descriptor file and
// its icon files, named from the handler's kind and the item index only (never
// from downloaded text). Writes are atomic; reads are size-limited.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/graphics/Sprite.h"
#include "platform/image/ImageDecode.h"
#include "promo/PromoKind.h"

namespace Pexwick {

class PromoCache {
 public:
  PromoCache(const PromoKind& kind, std::string dataDir);

  const PromoKind& Kind() const { return kind_; }

  // Full paths; empty when there is no data folder or the index is negative.
  std::string GetSettingsFilePath() const;
  std::string GetImagePath(int index) const;

  // A handler's cache exists when its descriptor file exists.
  bool ConfigFileExists() const;
  std::optional<std::string> ReadDescriptor() const;
  bool WriteDescriptor(std::string_view text) const;
  bool DeleteDescriptor() const;

  bool IconExists(int index) const;
  // Stores the downloaded bytes as received, but only when they decode as an
  // image: a broken download never replaces a good icon.
  bool WriteIcon(int index, std::span<const uint8_t> bytes) const;
  bool DeleteIcon(int index) const;
  // Deletes the icon files first ... end - 1 that exist.
  void DeleteIcons(int first, int end) const;
  // Deletes every icon file of this handler in the data folder, whatever its index.
  void DeleteAllIcons() const;

  // The picture in the file, or none when it is missing or no image (logged).
  std::optional<DecodedImage> LoadPNG(const std::string& filePath) const;
  std::optional<DecodedImage> LoadIcon(int index) const { return LoadPNG(GetImagePath(index)); }

  // The icon as a sprite covering the whole picture, pivot in the centre, 40
  // pixels per unit; none when the file is missing or no image. A file that no
  // longer decodes is deleted so that the next pass downloads it again.
  SpriteRef GetSprite(int index) const;
  static SpriteRef SpriteFromTex2d(const DecodedImage& image, std::string name);

 private:
  std::string PathOf(std::string_view fileName) const;
  bool IsIconFileName(std::string_view name) const;
  bool Write(const std::string& path, std::string_view bytes) const;
  bool Delete(const std::string& path) const;

  PromoKind kind_;
  std::string dataDir_;
};

// The static utility sets of the three handlers, bound to the data folder.
namespace SelfCrossPromo {
PromoCache SelfCrossPromoUtils(const std::string& dataDir);
PromoCache NativeAdsUtils(const std::string& dataDir);
}  // namespace SelfCrossPromo
namespace MoreAppsPage {
PromoCache Utils(const std::string& dataDir);
}  // namespace MoreAppsPage

}  // namespace Pexwick
