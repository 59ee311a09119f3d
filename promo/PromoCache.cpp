/*
 * Keeps one promotion kind's descriptor and icons as files in the data folder. Paths are built by
 * PathOf, which answers an empty string for an unusable name or folder; IsRegularFile, Write and
 * Delete turn that into a plain failure. Reads go through ReadLimited, and icon bytes are decoded
 * both before storing and after loading. Failures come back as false, none or null rather than as
 * file system exceptions from the checks and deletions.
 */
#include "promo/PromoCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/AtomicFile.h"

namespace Pexwick {
namespace {

namespace fs = std::filesystem;

// A cache file name must stay a single entry of the data folder.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

bool IsRegularFile(const std::string& path) {
  // The error_code overload reports trouble here instead of throwing, so a missing file or a
  // refused folder simply counts as no file.
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// The file's bytes, or none when it is missing, unreadable or larger than maxBytes.
std::optional<std::string> ReadLimited(const std::string& path, std::size_t maxBytes, std::string* error) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  // Checked before reading, so an oversized file is not loaded into memory. When file_size fails
  // it returns the largest possible value, so ec is tested first to keep that from being reported
  // as a file that is too large.
  if (!ec && size > maxBytes) {
    *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length is tested again because the file may have changed between the size query and the
  // read.
  if (ec || !in.is_open() || in.bad() || bytes.size() > maxBytes) {
    *error = "cannot read " + path;
    return std::nullopt;
  }
  return bytes;
}

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// kind_ is a copy, but its string views still point at the caller's characters, which must outlive
// the cache. The constants in PromoKind.h use string literals and meet this.
PromoCache::PromoCache(const PromoKind& kind, std::string dataDir) : kind_(kind), dataDir_(std::move(dataDir)) {}

std::string PromoCache::PathOf(std::string_view fileName) const {
  if (dataDir_.empty() || !IsPlainFileName(fileName)) return {};
  return (fs::path(dataDir_) / fs::path(fileName)).string();
}

std::string PromoCache::GetSettingsFilePath() const { return PathOf(kind_.descriptorFileName); }

std::string PromoCache::GetImagePath(int index) const {
  if (index < 0) return {};
  // Index 3 of kNativeAds gives "NativeAds_3.png".
  return PathOf(std::string(kind_.iconFilePrefix) + std::to_string(index) + ".png");
}

bool PromoCache::ConfigFileExists() const { return IsRegularFile(GetSettingsFilePath()); }

std::optional<std::string> PromoCache::ReadDescriptor() const {
  const std::string path = GetSettingsFilePath();
  // A missing descriptor is the ordinary first-run case and returns none without a log line; only
  // a file that exists and cannot be read is logged.
  if (!IsRegularFile(path)) return std::nullopt;
  std::string error;
  auto text = ReadLimited(path, kMaxDescriptorBytes, &error);
  if (!text) Log::Error(std::string(kind_.logPrefix) + error);
  return text;
}

bool PromoCache::WriteDescriptor(std::string_view text) const { return Write(GetSettingsFilePath(), text); }

bool PromoCache::DeleteDescriptor() const { return Delete(GetSettingsFilePath()); }

bool PromoCache::IconExists(int index) const { return IsRegularFile(GetImagePath(index)); }

bool PromoCache::WriteIcon(int index, std::span<const uint8_t> bytes) const {
  std::string reason;
  // Decoding serves as the test only: the picture is dropped and the original bytes are written.
  // The check comes before Write so that a failure leaves the stored icon in place.
  if (!DecodeImage(bytes, &reason)) {
    Log::Error(std::string(kind_.logPrefix) + "icon " + std::to_string(index) + " not stored: " + reason);
    return false;
  }
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return Write(GetImagePath(index), view);
}

bool PromoCache::DeleteIcon(int index) const { return Delete(GetImagePath(index)); }

void PromoCache::DeleteIcons(int first, int end) const {
  // With a new count of 3 and an old count of 5 this removes icons 3 and 4; with a new count of 5
  // and an old count of 3 the loop does not run.
  for (int i = std::max(first, 0); i < end; ++i) {
    if (IconExists(i)) DeleteIcon(i);
  }
}

// Only names this cache itself makes: prefix, decimal digits, ".png".
bool PromoCache::IsIconFileName(std::string_view name) const {
  const std::string_view prefix = kind_.iconFilePrefix, suffix = ".png";
  // Requires at least one character between prefix and suffix. Without this, "NativeAds_.png"
  // would pass, since all_of is true for an empty range, and the subtraction below could wrap on
  // short names.
  if (name.size() <= prefix.size() + suffix.size()) return false;
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
  // For "NativeAds_12.png" the 16 characters less 10 and 4 leave the two digits "12".
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void PromoCache::DeleteAllIcons() const {
  std::error_code ec;
  if (dataDir_.empty() || !fs::is_directory(dataDir_, ec)) return;
  // Paths are collected first and deleted after the walk, because the standard leaves open whether
  // a directory iterator still shows entries removed while it runs.
  std::vector<std::string> doomed;
  for (fs::directory_iterator it(dataDir_, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsIconFileName(it->path().filename().string())) doomed.push_back(it->path().string());
  }
  for (const std::string& path : doomed) Delete(path);
}

std::optional<DecodedImage> PromoCache::LoadPNG(const std::string& filePath) const {
  if (!IsRegularFile(filePath)) return std::nullopt;
  std::string error;
  auto bytes = ReadLimited(filePath, kMaxIconBytes, &error);
  if (!bytes) {
    Log::Error(std::string(kind_.logPrefix) + error);
    return std::nullopt;
  }
  auto image = DecodeImage(AsBytes(*bytes), &error);
  if (!image) Log::Error(std::string(kind_.logPrefix) + filePath + ": " + error);
  return image;
}

SpriteRef PromoCache::GetSprite(int index) const {
  if (!IconExists(index)) return nullptr;
  auto image = LoadIcon(index);
  if (!image) {
    // LoadIcon also returns none for an unreadable or oversized file, so those are deleted too,
    // not just the ones that fail to decode.
    DeleteIcon(index);
    return nullptr;
  }
  return SpriteFromTex2d(*image, std::string(kind_.iconFilePrefix) + std::to_string(index));
}

SpriteRef PromoCache::SpriteFromTex2d(const DecodedImage& image, std::string name) {
  // A picture 400 pixels wide becomes a sprite 10 units wide.
  constexpr float kPixelsPerUnit = 40.0f;
  auto texture = Texture::FromPixels(name, image.width, image.height, image.rgba);
  const Rect whole{0, 0, float(image.width), float(image.height)};
  return Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}, kPixelsPerUnit, std::move(name));
}

bool PromoCache::Write(const std::string& path, std::string_view bytes) const {
  // Preset for the empty path, where the write is skipped and this text is what gets logged. The
  // leading :: selects the global WriteFileAtomically, not the function of that name in Pexwick.
  std::string error = "no data folder";
  if (!path.empty() && ::WriteFileAtomically(path, bytes, &error)) return true;
  Log::Error(std::string(kind_.logPrefix) + error);
  return false;
}

bool PromoCache::Delete(const std::string& path) const {
  std::error_code ec;
  // remove returns false with no error when the file was already gone, so that case yields false
  // silently and only real errors are logged.
  if (path.empty() || !fs::remove(path, ec) || ec) {
    if (ec) Log::Error(std::string(kind_.logPrefix) + "cannot delete " + path + ": " + ec.message());
    return false;
  }
  return true;
}

namespace SelfCrossPromo {
PromoCache SelfCrossPromoUtils(const std::string& dataDir) { return PromoCache(kSelfCrossPromo, dataDir); }
PromoCache NativeAdsUtils(const std::string& dataDir) { return PromoCache(kNativeAds, dataDir); }
}  // namespace SelfCrossPromo

namespace MoreAppsPage {
PromoCache Utils(const std::string& dataDir) { return PromoCache(kMoreApps, dataDir); }
}  // namespace MoreAppsPage

}  // namespace Pexwick
