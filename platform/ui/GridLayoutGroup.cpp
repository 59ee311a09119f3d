/*
 * Places children in a grid in two steps. CountCells settles the columns and rows from the child
 * count, the size and the constraint; Arrange then aligns the whole block and writes each child's
 * rectangle. Arrange reads this object's localRect, so that must be laid out first.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

SPINNER_REGISTER_COMPONENT(GridLayoutGroup)

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Setting("padding", &GridLayoutGroup::padding)
      .Setting("cellSize", &GridLayoutGroup::cellSize)
      .Setting("spacing", &GridLayoutGroup::spacing)
      .Setting("startCorner", &GridLayoutGroup::startCorner)
      .Setting("startAxis", &GridLayoutGroup::startAxis)
      .Setting("childAlignment", &GridLayoutGroup::childAlignment)
      .Setting("constraint", &GridLayoutGroup::constraint)
      .Setting("constraintCount", &GridLayoutGroup::constraintCount);
}

bool SettingCodec<RectOffset>::Read(const json& j, RectOffset& out, LoadContext&, std::string& err) {
  float* fields[] = {&out.left, &out.right, &out.top, &out.bottom};
  if (j.is_array()) {
    // Reads into a copy, so a malformed array leaves the margins as they were.
    float v[4] = {out.left, out.right, out.top, out.bottom};
    if (!ReadFloats(j, v, 4, 4, err)) return false;
    for (int i = 0; i < 4; ++i) *fields[i] = v[i];
    return true;
  }
  if (!j.is_object()) return err = "expected [left, right, top, bottom]", false;
  const char* names[] = {"left", "right", "top", "bottom"};
  for (int i = 0; i < 4; ++i) {
    // A side that is not named keeps its present value.
    if (!j.contains(names[i])) continue;
    if (!j[names[i]].is_number()) return err = std::string(names[i]) + ": expected a number", false;
    *fields[i] = j[names[i]].get<float>();
  }
  return true;
}

namespace {
// How many cells of `cell` with `gap` between them fit in `length`; at least one.
int FittingCells(float length, float cell, float gap) {
  // Guards the division below against a zero or negative step.
  if (cell + gap <= 0) return 1;
  // n cells have only n - 1 gaps, so one gap is added to the length: 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell that fits exactly.
  return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / (cell + gap))));
}
// Rounds up, so a part-filled line counts: 7 children by 3 gives 3.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

void GridLayoutGroup::CountCells(int n, Vec2 size, int& columns, int& rows) const {
  // At least 1, since it is used as a divisor below.
  const int fixed = std::max(1, constraintCount);
  const float innerW = size.x - padding.left - padding.right;
  const float innerH = size.y - padding.top - padding.bottom;
  int countX = FittingCells(innerW, cellSize.x, spacing.x);
  int countY = FittingCells(innerH, cellSize.y, spacing.y);
  if (constraint == Constraint::FixedColumnCount) countX = fixed, countY = CeilDiv(n, fixed);
  if (constraint == Constraint::FixedRowCount) countY = fixed, countX = CeilDiv(n, fixed);
  // Only as many columns and rows as the children fill.
  if (startAxis == Axis::Horizontal) {
    // The start axis is clamped first because the other count depends on it: 2 children with 5
    // fixed columns take 2 columns and 1 row, so alignment centres the cells in use and not empty
    // ones.
    columns = std::clamp(countX, 1, std::max(1, n));
    rows = std::clamp(countY, 1, std::max(1, CeilDiv(n, columns)));
  } else {
    rows = std::clamp(countY, 1, std::max(1, n));
    columns = std::clamp(countX, 1, std::max(1, CeilDiv(n, rows)));
  }
}

void GridLayoutGroup::Arrange(GameObject& self) const {
  if (!self.rect) return;
  // Both loops must use this same test, or the index i would not match the count n that sized the
  // grid.
  auto laidOut = [](const GameObject& child) { return child.activeSelf() && !child.IsDestroyed(); };
  int n = 0;
  for (auto& child : self.children()) n += laidOut(*child);
  if (n == 0) return;

  const Vec2 size{self.rect->localRect.w, self.rect->localRect.h};
  int columns = 1, rows = 1;
  CountCells(n, size, columns, rows);
  const int perLine = startAxis == Axis::Horizontal ? columns : rows;
  const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vec2 align = AnchorFraction(childAlignment);
  // Distance of the block's upper-left corner from the rectangle's, right and down.
  const float startX = padding.left + (size.x - padding.left - padding.right - block.x) * align.x;
  // The alignment fraction grows upwards while startY is measured down, hence 1 - align.y.
  const float startY = padding.top + (size.y - padding.top - padding.bottom - block.y) * (1 - align.y);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  int i = 0;
  for (auto& child : self.children()) {
    if (!laidOut(*child)) continue;
    int col = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
    int row = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
    // Starting from the right or bottom mirrors the index: of 3 columns, 0 becomes 2.
    if (fromRight) col = columns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    // A child without a rectangle is given one here.
    RectTransform& r = child->rect ? *child->rect : child->rect.emplace();
    const float left = startX + col * (cellSize.x + spacing.x);
    const float down = startY + row * (cellSize.y + spacing.y);
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = cellSize;
    // The position is that of the pivot, not the corner, and y points up: a cell of 100 at left
    // 110, down 0 with a centred pivot lands at (160, -50).
    r.anchoredPosition = {left + cellSize.x * r.pivot.x, -(down + cellSize.y * (1 - r.pivot.y))};
    // The grid owns the cell's place: a stale Transform must not win over it.
    r.laidOutLocalPosition = child->transform.localPosition.xy();
    ++i;
  }
}
