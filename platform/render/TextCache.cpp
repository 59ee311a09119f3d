/*
 * Renders text into white textures and keeps them, together with the opened fonts and the sizes
 * found by fitting. Get is the centre: it looks up a key, renders on a miss through Font, and
 * stamps the entry with the current frame. FitSize searches by calling Get, so its trial sizes
 * land in the same cache. EndFrame advances the frame counter and frees textures left unused for
 * too long, so it has to be called once per frame for ageing to work.
 */
#include "platform/render/TextCache.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/DrawTextures.h"

// Fonts are closed while SDL_ttf is still running, hence TTF_Quit last. The renderer must outlive
// this cache, because destroying it would already have freed these textures.
TextCache::~TextCache() {
  for (auto& [key, e] : texts_) SDL_DestroyTexture(e.image.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

const char* TextCache::FontFile(FontFace face) {
  const bool bold = face == FontFace::Bold || face == FontFace::BoldItalic;
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* TextCache::Font(FontFace face, int pixelSize) {
  if (!ttfReady_) {
    // The failure is remembered, so it is logged once and not retried for each text.
    if (ttfFailed_) return nullptr;
    if (TTF_Init() != 0) {
      Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
      ttfFailed_ = true;
      return nullptr;
    }
    ttfReady_ = true;
  }
  // Clamped before the key is built, so sizes 600 and 900 share the one font opened at 512.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(face, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Failure is kept per face, not per size: after one failed open no new size of that face is
  // tried, while sizes already open are still found above.
  if (missingFont_[face]) return nullptr;
  TTF_Font* font = TTF_OpenFont(FontFile(face), pixelSize);
  if (!font) {
    Log::Error(std::string("cannot open the font ") + FontFile(face) + " (package fonts-dejavu-core): " +
               TTF_GetError() + "; such text is not drawn");
    missingFont_[face] = true;
    return nullptr;
  }
  if (face == FontFace::Italic || face == FontFace::BoldItalic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
  return fonts_[key] = font;
}

int TextCache::LineWidth(const std::string& text, int pixelSize, FontFace face) {
  TTF_Font* font = Font(face, pixelSize);
  int width = 0, height = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

const TextImage* TextCache::Get(const std::string& text, int pixelSize, FontFace face, int wrapWidth,
                                LineAlign align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  // Values are normalised first so that requests with the same picture share an entry: a wrap
  // width of -5 is stored as 0, meaning no wrapping.
  Key key{text, std::clamp(pixelSize, 1, 512), face, std::max(0, wrapWidth), align};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Entry e;
    e.image.texture = Render(key, e.image.width, e.image.height);
    // A failed render is not cached, so the next request tries again.
    if (!e.image.texture) return nullptr;
    // Makes room before inserting, and only once there is a new texture, so a failed render evicts
    // nothing.
    if (texts_.size() >= kMaxTexts) DropOldest();
    it = texts_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  // Map entries do not move when others are added, so this pointer holds until its own entry is
  // dropped, either by EndFrame or by a later Get that needs room.
  return &it->second.image;
}

SDL_Texture* TextCache::Render(const Key& key, int& width, int& height) {
  const auto& [text, size, face, wrap, align] = key;
  TTF_Font* font = Font(face, size);
  if (!font) return nullptr;
  // Alignment is a setting of the font, which is shared by texts of that face and size, so it is
  // set again before each render.
  TTF_SetFontWrappedAlign(font, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == LineAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                             : TTF_WRAPPED_ALIGN_RIGHT);
  const SDL_Color white{255, 255, 255, 255};
  // The wrapped renderer also honours line breaks; width 0 wraps only at them.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrap));
  if (!surface) {
    Log::Warning("cannot draw the text \"" + text.substr(0, 40) + "\": " + TTF_GetError());
    return nullptr;
  }
  SDL_Texture* gpu = TextureFromSurface(renderer_, surface);
  width = surface->w, height = surface->h;
  SDL_FreeSurface(surface);
  if (gpu) SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
  return gpu;
}

int TextCache::FitSize(const std::string& text, FontFace face, LineAlign align, int wrapWidth, int maxHeight,
                       int minSize, int maxSize) {
  const int lo = std::clamp(minSize, 1, 512), hi = std::clamp(maxSize, lo, 512);
  // Alignment is not part of the key: the first answer for a box serves the other alignments too.
  auto key = std::make_tuple(text, face, wrapWidth, maxHeight, lo, hi);
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  int best = lo;
  // Bisection, which relies on larger sizes not fitting where smaller ones fail. From 10 to 20
  // with 16 the largest that fits, it tries 15 (fits), 18 (no), 16 (fits), 17 (no) and returns 16.
  for (int low = lo, high = hi; low <= high;) {
    const int mid = (low + high) / 2;
    const TextImage* image = Get(text, mid, face, wrapWidth, align);
    // A missing picture counts as not fitting, so without a font the search ends at the lower
    // bound, and that answer is remembered.
    if (image && image->height <= maxHeight && (wrapWidth <= 0 || image->width <= wrapWidth)) {
      best = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  if (fits_.size() >= kMaxTexts) fits_.clear();  // texts that change constantly must not pile up
  return fits_[key] = best;
}

void TextCache::DropOldest() {
  auto oldest = std::min_element(texts_.begin(), texts_.end(), [](const auto& a, const auto& b) {
    return a.second.lastUsed < b.second.lastUsed;
  });
  if (oldest == texts_.end()) return;
  SDL_DestroyTexture(oldest->second.image.texture);
  texts_.erase(oldest);
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // The counter has already advanced, so a text used in the frame just ended has age 1. With
    // kKeepFrames at 90 it is freed at the 91st EndFrame after its last use.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.image.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}
