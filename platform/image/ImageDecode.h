// Decodes image bytes of any format SDL2_image reads (PNG, JPEG, SVG, ...)
// into plain RGBA pixels. Knows nothing of textures or sprites; those are
// built from the result.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

// Larger pictures are refused: a small download must not become gigabytes of pixels.
inline constexpr int kMaxImageSide = 8192;
inline constexpr long long kMaxImagePixels = 4096LL * 4096LL;

// The decoded picture, or none with the reason in *reason (when given).
std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, std::string* reason = nullptr);
