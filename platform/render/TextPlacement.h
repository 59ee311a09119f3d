// Where an interface text is drawn and how large: DejaVu Sans at the text's
// size times the canvas scale (or the best fit between its bounds), wrapped
// to the rectangle's width, its picture placed in the rectangle by the
// alignment. The text drawer draws what this says; the layout checks read it.
#pragma once
#include <optional>

#include "platform/core/Math.h"
#include "platform/render/TextCache.h"

class Text;

struct TextPlacement {
  const TextImage* image = nullptr;
  int pixelSize = 0;
  Rect placed;  // screen pixels, lower-left origin
};

// None for an empty text, an object without a rectangle, or no font.
std::optional<TextPlacement> PlaceText(const Text& text, TextCache& texts);

// The part of the placed picture its letters take: a text on one line is
// as wide as it measures, placed by the alignment; wrapped text spans the
// picture. For checking layouts; drawing needs only the picture.
Rect InkExtent(const Text& text, const TextPlacement& placement, TextCache& texts);
