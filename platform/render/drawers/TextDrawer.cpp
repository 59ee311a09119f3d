// Interface texts: DejaVu Sans at the text's size times the canvas scale,
// wrapped to the rectangle's width, placed by the alignment, tinted with the
// text's colour. Best fit picks the largest size between the bounds at which
// the text fits the rectangle.
#include "platform/core/GameObject.h"
#include "platform/render/ComponentDrawer.h"
#include "platform/render/Quad.h"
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

class TextDrawer : public DrawerFor<Text> {
  DrawLayer layer() const override { return DrawLayer::Interface; }

  void Paint(Text& text, DrawContext& ctx) override {
    const GameObject& o = *text.gameObject();
    const Color color = text.DrawColor();
    if (!o.rect || text.text.empty() || color.a <= 0) return;
    const Rect& r = o.rect->screenRect;
    if (r.w <= 0 || r.h <= 0) return;
    const float scale = RectLayout::ScaleFactorOf(o) * o.rect->canvasScale.y;
    const FontFace face = FaceOf(text.fontStyle);
    const LineAlign align = LineAlignOf(text.alignment);
    const int wrap = int(r.w + 0.5f);
    int size = int(text.fontSize * scale + 0.5f);
    if (text.bestFit)
      size = ctx.texts->FitSize(text.text, face, align, wrap, int(r.h), int(text.resizeTextMinSize * scale + 0.5f),
                                int(text.resizeTextMaxSize * scale + 0.5f));
    const TextImage* image = ctx.texts->Get(text.text, size, face, wrap, align);
    if (!image) return;
    const Vec2 at = AnchorFraction(text.alignment);
    const Rect placed{r.x + (r.w - float(image->width)) * at.x, r.y + (r.h - float(image->height)) * at.y,
                      float(image->width), float(image->height)};
    const SDL_FRect dest{placed.x, float(ctx.screenHeight) - placed.y - placed.h, placed.w, placed.h};
    ctx.Copy(image->texture, dest, ToSdlColor(color));
  }
};

}  // namespace

SPINNER_DRAWER(TextDrawer)
