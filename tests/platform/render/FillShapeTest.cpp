/*
 * Checks the triangles FillTriangles makes for a partly filled image, in a unit square whose y
 * grows upwards. Area and Covers look at the result only through its size and the points it holds,
 * so the tests do not depend on how the shape is cut up or in which order the corners come.
 */
#include "platform/render/FillShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float Area(const std::vector<FillTriangle>& tris) {
  float sum = 0;
  // The absolute value lets triangles wind either way. Overlapping ones are counted twice, so a
  // matching area also speaks against overlaps.
  for (const auto& t : tris) sum += std::fabs(Cross(t[1] - t[0], t[2] - t[0])) / 2;
  return sum;
}

bool Covers(const std::vector<FillTriangle>& tris, Vec2 p) {
  for (const auto& t : tris) {
    const float d0 = Cross(t[1] - t[0], p - t[0]), d1 = Cross(t[2] - t[1], p - t[1]), d2 = Cross(t[0] - t[2], p - t[2]);
    const bool neg = d0 < 0 || d1 < 0 || d2 < 0, pos = d0 > 0 || d1 > 0 || d2 > 0;
    // The point is inside when the three cross products do not differ in sign, whichever way the
    // triangle winds. A point on an edge counts as covered.
    if (!(neg && pos)) return true;
  }
  return false;
}

TEST(FillShapeTest, EachFillShowsTheRightPart) {
  struct Case {
    const char* what;
    FillSpec spec;
    float area;
    Vec2 shown, hidden;
  };
  // Radial origins go 0 bottom, 1 right, 2 top, 3 left. The radial amounts are multiples of an
  // eighth, where the swept area equals the amount: an eighth clockwise from the right is the
  // triangle (0.5, 0.5), (1, 0.5), (1, 0), of area 0.125.
  const Case cases[] = {
      {"bar from the left", {FillKind::Horizontal, 0.3f, 0}, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {"bar from the right", {FillKind::Horizontal, 0.3f, 1}, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {"bar from the top", {FillKind::Vertical, 0.5f, 1}, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
      {"bar from the bottom", {FillKind::Vertical, 0.2f, 0}, 0.2f, {0.5f, 0.1f}, {0.5f, 0.3f}},
      {"quarter clockwise from the bottom", {FillKind::Radial360, 0.25f, 0, true}, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
      {"quarter anticlockwise from the bottom", {FillKind::Radial360, 0.25f, 0, false}, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
      {"half clockwise from the top", {FillKind::Radial360, 0.5f, 2, true}, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {"three quarters clockwise from the left", {FillKind::Radial360, 0.75f, 3, true}, 0.75f, {0.75f, 0.75f}, {0.25f, 0.25f}},
      {"an eighth clockwise from the right", {FillKind::Radial360, 0.125f, 1, true}, 0.125f, {0.9f, 0.3f}, {0.9f, 0.7f}},
  };
  for (const Case& c : cases) {
    auto tris = FillTriangles(c.spec);
    EXPECT_NEAR(Area(tris), c.area, 1e-4f) << c.what;
    EXPECT_TRUE(Covers(tris, c.shown)) << c.what;
    EXPECT_FALSE(Covers(tris, c.hidden)) << c.what;
  }
}

TEST(FillShapeTest, AmountsOutsideTheRangeAreClamped) {
  EXPECT_TRUE(FillTriangles({FillKind::Radial360, 0}).empty());
  EXPECT_TRUE(FillTriangles({FillKind::Horizontal, -2}).empty());
  EXPECT_NEAR(Area(FillTriangles({FillKind::Radial360, 1})), 1, 1e-5f);
  EXPECT_NEAR(Area(FillTriangles({FillKind::Vertical, 7})), 1, 1e-5f);
  EXPECT_NEAR(Area(FillTriangles({FillKind::Whole, 0})), 1, 1e-5f) << "an image that is not filled shows whole";
}

TEST(FillShapeTest, ARadialFillGrowsSteadily) {
  float last = 0;
  // The sweep passes the square's corners at 0.125, 0.375, 0.625 and 0.875, where the outline
  // turns; a mishandled corner would make the area stall or shrink.
  for (float a = 0.05f; a < 1; a += 0.05f) {
    const float area = Area(FillTriangles({FillKind::Radial360, a, 0, true}));
    EXPECT_GT(area, last) << a;
    last = area;
  }
}

}  // namespace
