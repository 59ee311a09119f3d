// Text drawn with SDL2_ttf in DejaVu Sans (regular and bold), cached as
// white textures by (text, pixel size, font, wrap width, alignment); the
// drawer tints them with the text's colour, so a colour change or a fade
// never rebuilds a texture. Texts not drawn for a while are freed.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

// Italics are slanted by the font renderer: the core font package has no oblique faces.
enum class FontFace { Regular, Bold, Italic, BoldItalic };
enum class LineAlign { Left, Center, Right };

struct TextImage {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The picture of `text` at `pixelSize`; lines wrap at `wrapWidth` pixels
  // when it is above 0. Null for empty text or when no font can be opened.
  const TextImage* Get(const std::string& text, int pixelSize, FontFace face, int wrapWidth,
                       LineAlign align);
  // The largest size from `minSize` to `maxSize` at which the text, wrapped
  // at `wrapWidth`, fits `maxHeight` (else `minSize`); remembered per text
  // and box so it is worked out once, not every frame.
  int FitSize(const std::string& text, FontFace face, LineAlign align, int wrapWidth, int maxHeight, int minSize,
              int maxSize);
  // The font at that size (cached), for measuring; null when unavailable.
  TTF_Font* Font(FontFace face, int pixelSize);
  // How wide `text` is on one line, in pixels; 0 when it cannot be measured.
  int LineWidth(const std::string& text, int pixelSize, FontFace face);
  void EndFrame();
  size_t size() const { return texts_.size(); }

  static constexpr uint64_t kKeepFrames = 90;
  static constexpr size_t kMaxTexts = 512;
  static const char* FontFile(FontFace face);

 private:
  using Key = std::tuple<std::string, int, FontFace, int, LineAlign>;
  struct Entry {
    TextImage image;
    uint64_t lastUsed = 0;
  };
  SDL_Texture* Render(const Key& key, int& width, int& height);
  void DropOldest();

  SDL_Renderer* renderer_;
  uint64_t frame_ = 0;
  bool ttfReady_ = false;
  bool ttfFailed_ = false;
  std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
  std::map<FontFace, bool> missingFont_;
  std::map<Key, Entry> texts_;
  std::map<std::tuple<std::string, FontFace, int, int, int, int>, int> fits_;
};
