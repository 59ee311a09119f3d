#include "platform/render/soft/SoftCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"

namespace {

ClipBox BoxOf(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

ClipBox Meet(const ClipBox& a, const ClipBox& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool SameColour(const SDL_Vertex* v) {
  auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  return same(v[0].color, v[1].color) && same(v[0].color, v[2].color);
}

uint64_t KeyOfFirst(const DisplayList& list, size_t count);

// A copied texture's rectangle, clockwise from the top left, the whole texture across it.
std::array<RasterVertex, 4> CornersOf(const SDL_FRect& d) {
  return {RasterVertex{d.x, d.y, 0, 0}, RasterVertex{d.x + d.w, d.y, 1, 0}, RasterVertex{d.x + d.w, d.y + d.h, 1, 1},
          RasterVertex{d.x, d.y + d.h, 0, 1}};
}

RasterVertex CornerOf(const SDL_Vertex& s) { return {s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y}; }

bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a;
}

// Whether the triangles from `at` are the halves (a, b, c) and (a, c, d) of
// a parallelogram, in place and in the texture, of one colour: as quads are batched.
bool HalvesOfParallelogram(const SDL_Vertex* v, uint32_t at, uint32_t count) {
  if (at + 6 > count || !Same(v[at], v[at + 3]) || !Same(v[at + 2], v[at + 4])) return false;
  if (!SameColour(v + at) || !SameColour(v + at + 3)) return false;
  const SDL_Vertex &a = v[at], &b = v[at + 1], &c = v[at + 2], &d = v[at + 5];
  auto near = [](float p, float q, float within) { return std::fabs(p - q) <= within; };
  constexpr float kPixels = 1e-3f, kTexture = 1e-6f;
  return near(a.position.x + c.position.x, b.position.x + d.position.x, kPixels) &&
         near(a.position.y + c.position.y, b.position.y + d.position.y, kPixels) &&
         near(a.tex_coord.x + c.tex_coord.x, b.tex_coord.x + d.tex_coord.x, kTexture) &&
         near(a.tex_coord.y + c.tex_coord.y, b.tex_coord.y + d.tex_coord.y, kTexture);
}

// Calls `shape(corners, count, colour)` for each shape a copy or a batch of
// triangles draws: a copy's rectangle, or each triangle, the halves of each
// parallelogram joined into one four-cornered shape.
template <class Shape>
void ForEachShape(const DisplayList& list, const DrawCommand& c, Shape&& shape) {
  if (c.kind == DrawCommand::Kind::Copy) {
    const std::array<RasterVertex, 4> corners = CornersOf(c.dest);
    shape(corners.data(), 4, c.color);
    return;
  }
  const SDL_Vertex* v = list.VerticesOf(c);
  const uint32_t count = c.vertexCount;
  for (uint32_t i = 0; i + 3 <= count;) {
    if (HalvesOfParallelogram(v, i, count)) {
      const RasterVertex corners[4] = {CornerOf(v[i]), CornerOf(v[i + 1]), CornerOf(v[i + 2]), CornerOf(v[i + 5])};
      shape(corners, 4, v[i].color);
      i += 6;
      continue;
    }
    const RasterVertex corners[3] = {CornerOf(v[i]), CornerOf(v[i + 1]), CornerOf(v[i + 2])};
    shape(corners, 3, v[i].color);
    i += 3;
  }
}

}  // namespace

bool SoftCanvas::Suits(const SDL_Surface* surface) {
  if (!surface || !surface->format || surface->pitch % 4 != 0) return false;
  switch (surface->format->format) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888: return true;
    default: return false;
  }
}

namespace {
uint64_t KeyOfFirst(const DisplayList& list, size_t count) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < count && i < list.commands().size(); ++i) h = (h ^ list.commands()[i].key) * 0x100000001b3ull;
  return h;
}
}  // namespace

void SoftCanvas::Paint(const DisplayList& list, SDL_Surface* surface, const std::vector<SDL_Rect>& areas) {
  if (!Suits(surface)) return;
  const Uint32 f = surface->format->format;
  const bool redHigh = f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
  channels_ = redHigh ? Channels{SDL_PIXELFORMAT_ARGB8888, 2, 1, 0} : Channels{SDL_PIXELFORMAT_ABGR8888, 0, 1, 2};
  Settle(list, surface, areas);
  if (!areas.empty() && !(SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) {
    const PixelTarget target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
    const Backdrop* kept = Kept(list, surface);
    for (const SDL_Rect& area : areas) PaintArea(list, surface, target, area, kept);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  UnlockAll();
  ForgetUnused();
}

// Keeps the picture of the first commands that have stayed the same, once
// that pays: building it costs about a whole screen of drawing, and each
// frame it lasts saves drawing them under that frame's damage. How long
// they will last is guessed from how long they have lasted so far. What
// has lasted long is the base; what is kept for a few frames only is the
// top, made from the base.
void SoftCanvas::Settle(const DisplayList& list, const SDL_Surface* surface, const std::vector<SDL_Rect>& areas) {
  const auto& commands = list.commands();
  size_t shared = 0;
  while (shared < commands.size() && shared < lastKeys_.size() && commands[shared].key == lastKeys_[shared]) ++shared;
  lastKeys_.resize(commands.size());
  for (size_t i = 0; i < commands.size(); ++i) lastKeys_[i] = commands[i].key;
  held_.resize(commands.size() + 1, 0);
  lastRun_.resize(commands.size() + 1, 0);
  for (size_t k = 0; k < held_.size(); ++k) {
    if (k > shared) lastRun_[k] = held_[k] + 1;
    held_[k] = k <= shared ? held_[k] + 1 : 0;
  }

  int64_t damaged = 0;
  for (const SDL_Rect& r : areas) damaged += int64_t(r.w) * r.h;
  const double share = double(damaged) / double(std::max(1, surface->w * surface->h));
  // The longest run of commands that has lasted long is the base.
  const size_t based = Fits(base_, list, surface) ? base_.layers : 0;
  for (size_t layers = shared; layers >= 2 && layers > based; --layers)
    if (held_[layers] >= kSettleFrames) {
      BuildBackdrop(base_, list, surface, layers, nullptr);
      return;
    }
  const Backdrop* kept = Kept(list, surface);
  for (size_t layers = commands.size(); layers >= 2 && layers > (kept ? kept->layers : 0); --layers) {
    // Drawing them whole costs the undamaged part more than this frame would;
    // each frame they are expected to last saves the damaged part. Layers
    // that have just changed are expected to last as long as they did the
    // time before: one that changes at a steady pace (a slowly scrolling
    // pattern) is then kept from the frame it changes in, not drawn in that
    // frame and again into the kept picture in the next.
    const int expected = layers <= shared ? held_[layers] : lastRun_[layers] - 1;
    if (expected >= 1 && double(expected) * share >= 1.0 - share) {
      const bool onBase = Fits(base_, list, surface) && base_.layers < layers;
      BuildBackdrop(top_, list, surface, layers, onBase ? &base_ : nullptr);
      return;
    }
  }
}

bool SoftCanvas::Fits(const Backdrop& b, const DisplayList& list, const SDL_Surface* surface) {
  return b.layers > 0 && b.width == surface->w && b.height == surface->h && b.format == surface->format->format &&
         b.layers <= list.commands().size() && KeyOfFirst(list, b.layers) == b.key;
}

const SoftCanvas::Backdrop* SoftCanvas::Kept(const DisplayList& list, const SDL_Surface* surface) const {
  const bool top = Fits(top_, list, surface), base = Fits(base_, list, surface);
  if (top && (!base || top_.layers > base_.layers)) return &top_;
  return base ? &base_ : nullptr;
}

void SoftCanvas::BuildBackdrop(Backdrop& into, const DisplayList& list, const SDL_Surface* surface, size_t layers,
                               const Backdrop* from) {
  const auto& commands = list.commands();
  size_t count = 0;
  while (count < layers && count < commands.size() && Drawable(list, commands[count])) ++count;
  into.layers = 0;
  if (count < 2 || (from && count <= from->layers)) return;  // only the clear, or nothing more than `from`
  into.width = surface->w, into.height = surface->h;
  into.format = surface->format->format;
  // Rebuilt often where a layer changes every few frames: the memory is kept.
  if (from) into.pixels = from->pixels;
  else into.pixels.resize(size_t(surface->w) * size_t(surface->h));
  const PixelTarget target{into.pixels.data(), surface->w, surface->w, surface->h};
  const ClipBox screen{0, 0, surface->w, surface->h};
  for (size_t i = from ? from->layers : 0; i < count; ++i) {
    const DrawCommand& c = commands[i];
    Draw(list, c, surface->format, target, c.clipped ? Meet(screen, BoxOf(c.clip)) : screen);
  }
  into.layers = count;
  into.key = KeyOfFirst(list, count);
}

void SoftCanvas::PaintArea(const DisplayList& list, SDL_Surface* surface, const PixelTarget& target,
                           const SDL_Rect& area, const Backdrop* kept) {
  const ClipBox within = Meet({0, 0, surface->w, surface->h}, BoxOf(area));
  if (within.x0 >= within.x1 || within.y0 >= within.y1) return;
  const size_t from = kept ? kept->layers : 0;
  const size_t hider = Hide(list, target, area, within, from);
  const SoftCover* hidden = hider < list.commands().size() ? &cover_ : nullptr;
  if (kept)
    for (int y = within.y0; y < within.y1; ++y) {
      auto copy = [&](int x0, int x1) {
        std::copy(kept->pixels.begin() + long(y) * kept->width + x0, kept->pixels.begin() + long(y) * kept->width + x1,
                  target.pixels + size_t(y) * size_t(target.stride) + size_t(x0));
      };
      if (hidden) hidden->ForEachGap(y, within.x0, within.x1, copy);
      else copy(within.x0, within.x1);
    }
  const auto& commands = list.commands();
  for (size_t i = from; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (!SDL_HasIntersection(&c.bounds, &area)) continue;
    const ClipBox clip = c.clipped ? Meet(within, BoxOf(c.clip)) : within;
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
    if (Draw(list, c, surface->format, target, clip, i < hider ? hidden : nullptr)) continue;
    // Left to the renderer, into the same pixels.
    UnlockAll();
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    list.PlayOne(renderer_, c, &area);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  }
}

// Only one command hides others in an area: the one whose opaque pixels
// likely cover the most, among those with a picture under them to spare.
size_t SoftCanvas::Hide(const DisplayList& list, const PixelTarget& target, const SDL_Rect& area,
                        const ClipBox& within, size_t from) {
  const auto& commands = list.commands();
  size_t best = commands.size();
  double bestScore = 0;
  bool pictureUnder = false;
  for (size_t i = from; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&c.bounds, &area, &overlap)) continue;
    // Looking at a picture's opaque parts is only worth it where it could beat the best so far.
    const double most = double(overlap.w) * overlap.h;
    if (pictureUnder && most > bestScore) {
      const double score = most * HidingShare(list, c);
      if (score > bestScore) best = i, bestScore = score;
    }
    pictureUnder = pictureUnder || (c.kind != DrawCommand::Kind::Clear && c.texture);
  }
  if (best == commands.size()) return best;
  cover_.Reset(within.y0, within.y1);
  const DrawCommand& c = commands[best];
  const ClipBox clip = c.clipped ? Meet(within, BoxOf(c.clip)) : within;
  const PixelImage* image = c.texture ? ImageOf(c.texture) : nullptr;
  const OpaqueMap* opaque = image ? &OpaqueOf(c.texture, *image) : nullptr;
  ForEachShape(list, c, [&](const RasterVertex* corners, int count, SDL_Color colour) {
    if (count == 4) SoftRaster::CoverOpaqueParallelogram(cover_, target, clip, image, opaque, corners, TintOf(colour));
    else SoftRaster::CoverOpaque(cover_, target, clip, image, opaque, corners, TintOf(colour));
  });
  cover_.Seal();
  return cover_.Empty() ? commands.size() : best;
}

float SoftCanvas::HidingShare(const DisplayList& list, const DrawCommand& c) {
  if (c.kind == DrawCommand::Kind::Clear || !Drawable(list, c)) return 0;
  if (c.kind == DrawCommand::Kind::Copy && c.color.a != 255) return 0;
  if (c.kind == DrawCommand::Kind::Geometry) {
    const SDL_Vertex* v = list.VerticesOf(c);
    for (uint32_t i = 0; i < c.vertexCount; ++i)
      if (v[i].color.a != 255) return 0;
  }
  if (!c.texture) return 1;
  const PixelImage* image = ImageOf(c.texture);
  if (!image) return 0;
  const float share = OpaqueOf(c.texture, *image).solidShare;
  return share >= kWorthHiding ? share : 0;
}

bool SoftCanvas::Drawable(const DisplayList& list, const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::Kind::Clear: return true;
    case DrawCommand::Kind::Copy: return ImageOf(c.texture) != nullptr;
    case DrawCommand::Kind::Geometry: break;
  }
  const SDL_Vertex* v = list.VerticesOf(c);
  for (uint32_t i = 0; i < c.vertexCount; i += 3)
    if (!SameColour(v + i)) return false;
  return !c.texture || ImageOf(c.texture);
}

bool SoftCanvas::Draw(const DisplayList& list, const DrawCommand& c, const SDL_PixelFormat* format,
                      const PixelTarget& target, const ClipBox& clip, const SoftCover* hidden) {
  if (!Drawable(list, c)) return false;
  if (c.kind == DrawCommand::Kind::Clear) {
    SoftRaster::Fill(target, clip, SDL_MapRGBA(format, c.color.r, c.color.g, c.color.b, c.color.a));
    return true;
  }
  const PixelImage* image = c.texture ? ImageOf(c.texture) : nullptr;
  ForEachShape(list, c, [&](const RasterVertex* corners, int count, SDL_Color colour) {
    if (count == 4) SoftRaster::Parallelogram(target, clip, image, corners, TintOf(colour), hidden);
    else SoftRaster::Triangle(target, clip, image, corners, TintOf(colour), hidden);
  });
  return true;
}

Tint SoftCanvas::TintOf(SDL_Color color) const {
  const uint32_t alpha = color.a + (color.a >> 7);  // 0..256
  auto times = [&](uint8_t channel) { return (uint32_t(channel) * alpha + 127) / 255; };
  Tint t;
  t.factor[channels_.red] = times(color.r);
  t.factor[channels_.green] = times(color.g);
  t.factor[channels_.blue] = times(color.b);
  t.factor[3] = alpha;
  return t;
}

const PixelImage* SoftCanvas::ImageOf(SDL_Texture* texture) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  const bool redHigh = format == SDL_PIXELFORMAT_ARGB8888, redLow = format == SDL_PIXELFORMAT_ABGR8888;
  if (access == SDL_TEXTUREACCESS_STREAMING && (redHigh || redLow)) {
    // Read where it is, kept locked until the end of the frame's painting.
    if (auto it = locked_.find(texture); it != locked_.end()) return &it->second;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    const bool targetRedHigh = channels_.format == SDL_PIXELFORMAT_ARGB8888;
    PixelImage image{static_cast<const uint32_t*>(pixels), pitch / 4, w, h, true, redHigh != targetRedHigh};
    image.ink = InkOf(texture, image);
    return &locked_.emplace(texture, image).first->second;
  }
  Copy& copy = copies_[texture];
  const uint64_t stamp = TextureStamp(texture);
  if (copy.stamp != stamp || copy.format != channels_.format || copy.width != w || copy.height != h) {
    copy = Copy{};
    copy.stamp = stamp;
    copy.format = channels_.format;
    copy.width = w, copy.height = h;
    copy.readable = Read(texture, copy);
  }
  copy.lastUsed = frame_;
  if (!copy.readable) return nullptr;
  image_ = {copy.pixels.data(), copy.width, copy.width, copy.height, false, false};
  image_.ink = InkOf(texture, image_);
  return &image_;
}

// Made once a texture: its stamp changes with its pixels. Null where too
// little of the picture is clear to be worth looking.
const InkMap* SoftCanvas::InkOf(SDL_Texture* texture, PixelImage& image) {
  auto [it, made] = inks_.try_emplace(TextureStamp(texture));
  if (made) it->second.map = SoftRaster::MapInk(image);
  it->second.lastUsed = frame_;
  const InkMap& map = it->second.map;
  // Clear fours are cheap to find where a good share of texels is clear, even with ink near every block.
  image.someClear = map.clearShare >= kWorthLooking || map.clearSeen >= kWorthChecking;
  return map.clearShare >= kWorthLooking ? &it->second.map : nullptr;
}

const OpaqueMap& SoftCanvas::OpaqueOf(SDL_Texture* texture, const PixelImage& image) {
  auto [it, made] = opaques_.try_emplace(TextureStamp(texture));
  if (made) it->second.map = SoftRaster::MapOpaque(image);
  it->second.lastUsed = frame_;
  return it->second.map;
}

void SoftCanvas::Study(SDL_Texture* texture) {
  if (const PixelImage* image = texture ? ImageOf(texture) : nullptr) OpaqueOf(texture, *image);
  UnlockAll();
}

void SoftCanvas::UnlockAll() {
  for (auto& [texture, image] : locked_) SDL_UnlockTexture(texture);
  locked_.clear();
}

// Copies the texture, as it is, into a target texture of the surface's
// channel order and reads that back; then premultiplies.
bool SoftCanvas::Read(SDL_Texture* texture, Copy& copy) {
  if (copy.width <= 0 || copy.height <= 0) return false;
  SDL_Texture* scratch =
      SDL_CreateTexture(renderer_, channels_.format, SDL_TEXTUREACCESS_TARGET, copy.width, copy.height);
  if (!scratch) return false;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  copy.pixels.resize(size_t(copy.width) * size_t(copy.height));
  bool ok = SDL_SetRenderTarget(renderer_, scratch) == 0 && SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0 &&
            SDL_RenderReadPixels(renderer_, nullptr, channels_.format, copy.pixels.data(), copy.width * 4) == 0;
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_DestroyTexture(scratch);
  if (!ok) {
    Log::Warning(std::string("cannot read a texture for drawing in software: ") + SDL_GetError());
    copy.pixels.clear();
    return false;
  }
  for (uint32_t& p : copy.pixels) {
    const uint32_t alpha = p >> 24, k = alpha + (alpha >> 7);
    p = (alpha << 24) | ((((p & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu) | ((((p & 0x0000FF00u) * k) >> 8) & 0x0000FF00u);
  }
  return true;
}

void SoftCanvas::ForgetUnused() {
  ++frame_;
  for (auto it = copies_.begin(); it != copies_.end();)
    it = frame_ - it->second.lastUsed > kKeepFrames ? copies_.erase(it) : std::next(it);
  for (auto it = inks_.begin(); it != inks_.end();)
    it = frame_ - it->second.lastUsed > kKeepFrames ? inks_.erase(it) : std::next(it);
  for (auto it = opaques_.begin(); it != opaques_.end();)
    it = frame_ - it->second.lastUsed > kKeepFrames ? opaques_.erase(it) : std::next(it);
}
