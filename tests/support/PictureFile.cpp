/*
 * Converts the surface to a fixed byte order, then hands libpng a table of row pointers into that
 * copy. Smart pointers release the copy and the file on the early returns, while the libpng
 * structs are destroyed by hand on each path.
 */
#include "tests/support/PictureFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

bool WritePicture(SDL_Surface* surface, const std::filesystem::path& file, std::string& why) {
  // Any surface format is accepted, since the copy matches the 8-bit RGBA declared in the header
  // below.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
      SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return why = SDL_GetError(), false;
  std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen(file.string().c_str(), "wb"), std::fclose);
  if (!out) return why = "cannot open " + file.string(), false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Also true when png itself is null, which the destroy call accepts.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return why = "libpng could not start", false;
  }
  // No error handler was given, so a failure in any later libpng call jumps back here with a
  // nonzero value.
  if (setjmp(png_jmpbuf(png))) {  // libpng reports its failures this way
    png_destroy_write_struct(&png, &info);
    return why = "libpng could not write " + file.string(), false;
  }
  png_init_io(png, out.get());
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, png_uint_32(rgba->w), png_uint_32(rgba->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  std::vector<png_bytep> rows(size_t(rgba->h));
  for (int y = 0; y < rgba->h; ++y) rows[size_t(y)] = static_cast<png_bytep>(rgba->pixels) + y * rgba->pitch;
  // Only pointers are stored; rows and rgba must outlive png_write_png.
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
