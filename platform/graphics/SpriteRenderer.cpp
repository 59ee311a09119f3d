/*
 * Registers the sprite renderer's settings with reflection and adds a describer that reports an
 * object's sprite name and colour to Inspect. Objects without a SpriteRenderer add no fields.
 */
#include "platform/graphics/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Inspect.h"
#include "platform/graphics/SpriteCodec.h"

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  ReflectRenderer(t);
  t.Setting("sprite", &SpriteRenderer::sprite)
      .Setting("color", &SpriteRenderer::color)
      .Setting("flipX", &SpriteRenderer::flipX)
      .Setting("flipY", &SpriteRenderer::flipY)
      .Setting("sortingOrder", &SpriteRenderer::sortingOrder)
      .Setting("spinBlurArcDegrees", &SpriteRenderer::spinBlurArcDegrees);
}

SPINNER_REGISTER_COMPONENT(SpriteRenderer)

namespace {

// Turns a channel into text from 0 to 255, clamped first and then rounded: 0.5 gives 127.5,
// written as 128.
std::string Byte(float channel) { return std::to_string(static_cast<int>(std::lround(Clamp01(channel) * 255))); }

void Describe(const GameObject& object, Inspect::Fields& fields) {
  const SpriteRenderer* r = object.GetComponent<SpriteRenderer>();
  if (!r) return;
  if (r->sprite) fields.emplace_back("sprite", r->sprite->name);
  const Color& c = r->color;
  fields.emplace_back("color", Byte(c.r) + "," + Byte(c.g) + "," + Byte(c.b) + "," + Byte(c.a));
}

// Initialising this constant registers the describer at program start; its value is not used.
const bool kDescribed = (Inspect::AddDescriber(Describe), true);

}  // namespace
