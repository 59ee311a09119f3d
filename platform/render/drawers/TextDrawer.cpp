// Interface texts, drawn where and as large as TextPlacement says, tinted
// with the text's colour.
#include "platform/core/GameObject.h"
#include "platform/render/ComponentDrawer.h"
#include "platform/render/Quad.h"
#include "platform/render/TextPlacement.h"
#include "platform/ui/Text.h"

namespace {

class TextDrawer : public DrawerFor<Text> {
  DrawLayer layer() const override { return DrawLayer::Interface; }

  void Paint(Text& text, DrawContext& ctx) override {
    const Color color = text.DrawColor();
    if (color.a <= 0) return;
    const std::optional<TextPlacement> p = PlaceText(text, *ctx.texts);
    if (!p) return;
    const Rect& placed = p->placed;
    const SDL_FRect dest{placed.x, float(ctx.screenHeight) - placed.y - placed.h, placed.w, placed.h};
    ctx.Copy(p->image->texture, dest, ToSdlColor(color));
  }
};

}  // namespace

SPINNER_DRAWER(TextDrawer)
