// Arranges the object's active children in a table of equal cells. Children
// are numbered in child order from startCorner, filling along startAxis
// first; the constraint fixes the number of columns or rows (Flexible fits as
// many as the rectangle holds). The block of cells sits at childAlignment
// within the rectangle less its padding. Each laid-out child is anchored at the
// parent's upper-left corner and sized to one cell.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

// Inner margins in canvas units. Scene data: [left, right, top, bottom] or
// {"left": l, "right": r, "top": t, "bottom": b}.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};
template <>
struct SettingCodec<RectOffset> {
  static bool Read(const json& j, RectOffset& out, LoadContext& ctx, std::string& err);
};

class GridLayoutGroup : public Component {
  SPINNER_COMPONENT(GridLayoutGroup)
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  RectOffset padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // Layout pass: sets the children's rectangles from this object's laid-out size.
  void Arrange(GameObject& self) const;
  // The number of columns and rows that `childCount` children take in a rectangle of `size`.
  void CountCells(int childCount, Vec2 size, int& columns, int& rows) const;
};

template <> struct EnumNames<GridLayoutGroup::Corner> {
  static constexpr const char* names[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
template <> struct EnumNames<GridLayoutGroup::Axis> { static constexpr const char* names[] = {"Horizontal", "Vertical"}; };
template <> struct EnumNames<GridLayoutGroup::Constraint> {
  static constexpr const char* names[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};
