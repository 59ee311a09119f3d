/*
 * Turns an interface text into a cached picture and the screen rectangle it is drawn in. PlaceText
 * settles face, alignment, wrap width and pixel size, fetches the picture and sets it inside the
 * object's rectangle. InkExtent starts from that result and narrows it to the letters of a single
 * line, so it must be given the same text the placement was made from.
 */
#include "platform/render/TextPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace {

FontFace FaceOf(FontStyle style) {
  switch (style) {
    case FontStyle::Bold: return FontFace::Bold;
    case FontStyle::Italic: return FontFace::Italic;
    case FontStyle::BoldAndItalic: return FontFace::BoldItalic;
    case FontStyle::Normal: break;
  }
  return FontFace::Regular;
}

LineAlign LineAlignOf(TextAnchor anchor) {
  const float x = AnchorFraction(anchor).x;
  return x < 0.25f ? LineAlign::Left : x > 0.75f ? LineAlign::Right : LineAlign::Center;
}

}  // namespace

std::optional<TextPlacement> PlaceText(const Text& text, TextCache& texts) {
  const GameObject& o = *text.gameObject();
  if (!o.rect || text.text.empty()) return std::nullopt;
  const Rect& r = o.rect->screenRect;
  if (r.w <= 0 || r.h <= 0) return std::nullopt;
  const float scale = RectLayout::ScaleFactorOf(o) * o.rect->canvasScale.y;
  const FontFace face = FaceOf(text.fontStyle);
  const LineAlign align = LineAlignOf(text.alignment);
  const int wrap = int(r.w + 0.5f);
  TextPlacement p;
  p.pixelSize = int(text.fontSize * scale + 0.5f);
  // Best fit replaces the size from fontSize; its bounds are scaled too, so the search runs in
  // screen pixels.
  if (text.bestFit)
    p.pixelSize = texts.FitSize(text.text, face, align, wrap, int(r.h), int(text.resizeTextMinSize * scale + 0.5f),
                                int(text.resizeTextMaxSize * scale + 0.5f));
  p.image = texts.Get(text.text, p.pixelSize, face, wrap, align);
  if (!p.image) return std::nullopt;
  const Vec2 at = AnchorFraction(text.alignment);
  // The anchor fraction shares out the room left over: a 120-pixel picture centred in a rectangle
  // 200 wide at x 10 lands at 10 + 80 * 0.5 = 50. A picture larger than the rectangle makes that
  // room negative and overhangs it.
  p.placed = {r.x + (r.w - float(p.image->width)) * at.x, r.y + (r.h - float(p.image->height)) * at.y,
              float(p.image->width), float(p.image->height)};
  return p;
}

Rect InkExtent(const Text& text, const TextPlacement& p, TextCache& texts) {
  if (text.text.find('\n') != std::string::npos) return p.placed;
  const int width = texts.LineWidth(text.text, p.pixelSize, FaceOf(text.fontStyle));
  // A line at least as wide as the picture was wrapped or fills it, so the whole picture counts.
  if (width <= 0 || float(width) >= p.placed.w) return p.placed;
  const float at = AnchorFraction(text.alignment).x;
  return {p.placed.x + (p.placed.w - float(width)) * at, p.placed.y, float(width), p.placed.h};
}
