// A line or block of text over the object's rectangle. The front end draws it
// with the game's font; with bestFit it picks the largest size from
// resizeTextMinSize to resizeTextMaxSize at which the text fits the rectangle
// (measuring needs the font, so the fitting is the front end's).
#pragma once
#include <string>

#include "platform/ui/EnumSetting.h"
#include "platform/ui/Graphic.h"

// Where text (and a grid's block of cells) sits within its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
template <> struct EnumNames<TextAnchor> {
  static constexpr const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};
// 0, 0.5 or 1 along x (left to right) and y (bottom to top).
Vec2 AnchorFraction(TextAnchor anchor);

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
template <> struct EnumNames<FontStyle> { static constexpr const char* names[] = {"Normal", "Bold", "Italic", "BoldAndItalic"}; };

class Text : public Graphic {
  SPINNER_COMPONENT(Text)
 public:
  Text() { color = {50 / 255.f, 50 / 255.f, 50 / 255.f, 1}; }

  std::string text;
  int fontSize = 14;  // canvas units; the front end scales it with the rectangle
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  void SetText(std::string value) { text = std::move(value); }
};
