// Plays display lists straight into the pixels of a software renderer's
// surface with SoftRaster: smoother (bilinear) and several times faster than
// SDL's own software triangles, which is what makes redrawing the changed
// parts of the screen every frame cheap. Streaming textures (see
// DrawTextures.h) are read where they are; any other texture is read once
// from the renderer that made it and kept premultiplied. What it
// cannot draw itself (colours that vary across a triangle, a texture it
// cannot read) the renderer draws into the same surface.
//
// The bottom of a frame rarely changes (the clear and the backgrounds):
// once the first commands have stayed the same for a while, their picture
// is kept, and a changed rectangle starts as a copy of it instead of being
// drawn again from the clear up. Where most of the screen changes every
// frame, a bottom that holds for only a few frames is worth keeping too,
// as a second picture made from the first.
//
// Where an opaque picture lies over others in a changed rectangle (the
// spinner over its shadow and the light rays), the pixels it is sure to
// replace are left alone by the drawings under it.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/DisplayList.h"
#include "platform/render/soft/SoftCover.h"
#include "platform/render/soft/SoftRaster.h"

class SoftCanvas {
 public:
  // `renderer` draws into the surfaces given to Paint and made the textures.
  explicit SoftCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Surfaces it can draw into: 32 bits a pixel, alpha (or nothing) in the top byte.
  static bool Suits(const SDL_Surface* surface);
  // Brings `areas` of the surface up to `list`, called once a frame (also
  // with no areas, when nothing changed: it counts how long the bottom stays).
  void Paint(const DisplayList& list, SDL_Surface* surface, const std::vector<SDL_Rect>& areas);
  // Reads a texture and maps its clear and opaque blocks before it is first
  // drawn, so that the frame drawing it has less to do.
  void Study(SDL_Texture* texture);

  // Frames the bottom commands stay the same before their picture is kept
  // however little of the screen changes; sooner where much of it does.
  static constexpr int kSettleFrames = 20;
  static constexpr uint64_t kKeepFrames = 200;  // texture copies not drawn for this long are dropped
  static constexpr float kWorthLooking = 0.2f;   // the least clear share of a texture's ink map that is used
  static constexpr float kWorthChecking = 0.1f;  // the least share of clear texels for which clear fours are looked for
  static constexpr float kWorthHiding = 0.05f;   // the least solid share of a texture that hides what is under it

 private:
  struct Copy {
    uint64_t stamp = 0;
    Uint32 format = 0;
    uint64_t lastUsed = 0;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool readable = false;
  };
  struct Channels {
    Uint32 format = 0;  // for reading textures in the surface's order
    int red = 2, green = 1, blue = 0;  // byte positions
  };
  // The picture of the list's first `layers` commands, whose keys hash to `key`.
  struct Backdrop {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    Uint32 format = 0;
    size_t layers = 0;
    uint64_t key = 0;
  };

  void Settle(const DisplayList& list, const SDL_Surface* surface, const std::vector<SDL_Rect>& areas);
  static bool Fits(const Backdrop& b, const DisplayList& list, const SDL_Surface* surface);
  // The kept picture of the most of the list's first commands; null when none fits.
  const Backdrop* Kept(const DisplayList& list, const SDL_Surface* surface) const;
  // The picture of the first `layers` commands, drawn on a copy of `from` when there is one.
  void BuildBackdrop(Backdrop& into, const DisplayList& list, const SDL_Surface* surface, size_t layers,
                     const Backdrop* from);
  void PaintArea(const DisplayList& list, SDL_Surface* surface, const PixelTarget& target, const SDL_Rect& area,
                 const Backdrop* kept);
  // The command from `from` on whose opaque pixels hide the most of what
  // is drawn under them in `area`, its cover made in cover_; none when there is nothing to hide.
  size_t Hide(const DisplayList& list, const PixelTarget& target, const SDL_Rect& area, const ClipBox& within,
              size_t from);
  // Pixels of the command's own that hide the area under them, out of 1; 0 when it cannot hide.
  float HidingShare(const DisplayList& list, const DrawCommand& c);
  bool Draw(const DisplayList& list, const DrawCommand& c, const SDL_PixelFormat* format, const PixelTarget& target,
            const ClipBox& clip, const SoftCover* hidden = nullptr);
  bool Drawable(const DisplayList& list, const DrawCommand& c);
  const PixelImage* ImageOf(SDL_Texture* texture);
  bool Read(SDL_Texture* texture, Copy& copy);
  Tint TintOf(SDL_Color color) const;
  // The texture's ink map where it is worth using; says in `image` whether clear texels are worth looking for.
  const InkMap* InkOf(SDL_Texture* texture, PixelImage& image);
  const OpaqueMap& OpaqueOf(SDL_Texture* texture, const PixelImage& image);
  void UnlockAll();
  void ForgetUnused();

  SDL_Renderer* renderer_;
  Channels channels_;
  uint64_t frame_ = 0;
  std::unordered_map<SDL_Texture*, Copy> copies_;
  PixelImage image_;
  std::unordered_map<SDL_Texture*, PixelImage> locked_;
  struct Ink {
    InkMap map;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, Ink> inks_;  // by texture stamp
  struct Opaque {
    OpaqueMap map;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, Opaque> opaques_;  // by texture stamp, made for pictures that could hide others
  SoftCover cover_;
  Backdrop base_, top_;  // lasting long; kept for a few frames, drawn on the base
  std::vector<uint64_t> lastKeys_;
  std::vector<int> held_;  // [k]: frames in a row whose first k commands were the frame before's
  std::vector<int> lastRun_;  // [k]: frames the first k commands stayed the same until they last changed
};
