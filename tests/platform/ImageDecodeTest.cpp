// Image decoding through SDL2_image: PNG and SVG made here, and bytes that are
// no image or would decode to an enormous picture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/image/ImageDecode.h"

namespace {

std::vector<uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Reads the raw bytes, whitespace included. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 3x2 PNG: top row red, green, blue; bottom row half-transparent white.
std::vector<uint8_t> MakePng() {
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, so the rows
  // can be written byte by byte.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<uint8_t*>(surface->pixels);
  const uint8_t top[12] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
  std::memcpy(px, top, 12);
  for (int x = 0; x < 3; ++x) {
    // The second row starts at pitch, which may be larger than the 12 bytes that three pixels
    // fill.
    uint8_t* p = px + surface->pitch + x * 4;
    p[0] = p[1] = p[2] = 255;
    p[3] = 128;
  }
  // The process id keeps test processes running side by side from overwriting each other's file.
  const auto path = std::filesystem::temp_directory_path() / ("decode_" + std::to_string(getpid()) + ".png");
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  auto bytes = ReadFile(path);
  std::filesystem::remove(path);
  return bytes;
}

// Rows follow each other without padding, four bytes to a pixel. In a picture 3 wide, pixel (1, 1)
// starts at (1 * 3 + 1) * 4 = 16. There is no range check, so callers assert the size first.
const uint8_t* Pixel(const DecodedImage& image, int x, int y) {
  return image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
}

TEST(ImageDecodeTest, DecodesPngToRgbaRows) {
  std::string reason;
  auto image = DecodeImage(MakePng(), &reason);
  ASSERT_TRUE(image) << reason;
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  ASSERT_EQ(image->rgba.size(), 3u * 2u * 4u);
  EXPECT_EQ(std::vector<uint8_t>(Pixel(*image, 0, 0), Pixel(*image, 0, 0) + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(std::vector<uint8_t>(Pixel(*image, 2, 0), Pixel(*image, 2, 0) + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
  // White stays 255 beside an alpha of 128: the colours are not multiplied by alpha.
  EXPECT_EQ(std::vector<uint8_t>(Pixel(*image, 1, 1), Pixel(*image, 1, 1) + 4), (std::vector<uint8_t>{255, 255, 255, 128}));
}

TEST(ImageDecodeTest, DecodesSvg) {
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">)"
      R"(<rect x="0" y="0" width="4" height="4" fill="#ff0000"/>)"
      R"(<rect x="4" y="0" width="4" height="4" fill="#0000ff"/></svg>)";
  std::string reason;
  auto image = DecodeImage(ToBytes(svg), &reason);
  ASSERT_TRUE(image) << reason;
  EXPECT_EQ(image->width, 8);
  EXPECT_EQ(image->height, 4);
  // Both samples lie inside a rectangle, away from the edge at x = 4 where the colours could
  // blend: x = 1 is in the red half, x = 6 in the blue one.
  EXPECT_EQ(Pixel(*image, 1, 1)[0], 255);
  EXPECT_EQ(Pixel(*image, 1, 1)[2], 0);
  EXPECT_EQ(Pixel(*image, 6, 2)[0], 0);
  EXPECT_EQ(Pixel(*image, 6, 2)[2], 255);
}

TEST(ImageDecodeTest, RefusesBytesThatAreNoImage) {
  std::vector<uint8_t> truncated = MakePng();
  // The signature, chunk header and size fields take 29 bytes, so the cut falls inside the
  // header's checksum. The bytes still begin like a PNG but hold no picture data.
  truncated.resize(30);
  const std::vector<std::vector<uint8_t>> cases = {
      {}, ToBytes("this is not an image at all"), ToBytes("{\"Version\": 3}"), truncated};
  for (const auto& bytes : cases) {
    std::string reason;
    // The four cases differ in length (0, 27, 14 and 30 bytes), so the printed size tells which
    // one failed.
    EXPECT_FALSE(DecodeImage(bytes, &reason)) << bytes.size();
    EXPECT_FALSE(reason.empty()) << bytes.size();
  }
}

TEST(ImageDecodeTest, RefusesAPngThatStatesAnEnormousSize) {
  std::vector<uint8_t> png = MakePng();
  // IHDR width and height start at byte 16; claim 100000 x 100000.
  const uint8_t huge[8] = {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
  // 0x000186A0 is 100000, stored high byte first. The file still holds only a few pixels, so the
  // refusal has to come from the stated size.
  std::memcpy(png.data() + 16, huge, 8);
  std::string reason;
  EXPECT_FALSE(DecodeImage(png, &reason));
  EXPECT_NE(reason.find("too large"), std::string::npos) << reason;
}

TEST(ImageDecodeTest, RefusesAnSvgThatRasterisesBeyondThePixelLimit) {
  // A text of under a hundred characters asks for 25 million pixels, or 100 MB as RGBA, so the
  // length of the input is no guide to the size of the result.
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="5000" height="5000"></svg>)";
  std::string reason;
  EXPECT_FALSE(DecodeImage(ToBytes(svg), &reason));
  EXPECT_NE(reason.find("too large"), std::string::npos) << reason;
}

}  // namespace
