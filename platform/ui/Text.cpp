/*
 * Registers Text's settings on top of Graphic's and turns an anchor into fractions.
 */
#include "platform/ui/Text.h"

SPINNER_REGISTER_COMPONENT(Text)

void Text::Reflect(TypeBuilder<Text>& t) {
  ReflectGraphic(t);
  t.Setting("text", &Text::text)
      .Setting("fontSize", &Text::fontSize)
      .Setting("fontStyle", &Text::fontStyle)
      .Setting("alignment", &Text::alignment)
      .Setting("bestFit", &Text::bestFit)
      .Setting("resizeTextMinSize", &Text::resizeTextMinSize)
      .Setting("resizeTextMaxSize", &Text::resizeTextMaxSize)
      .Op("SetText", &Text::SetText);
}

// Needs the enumerators in rows from the upper left: MiddleRight is 5, giving x = 2 * 0.5 and y =
// 1 - 0.5.
Vec2 AnchorFraction(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  return {(i % 3) * 0.5f, 1 - (i / 3) * 0.5f};
}
