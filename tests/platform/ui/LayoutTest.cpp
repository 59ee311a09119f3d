// Rectangle layout: anchors, pivot, size, corner offsets and scale; the grid's
// table of cells; the canvas scaler's factor for screens of many shapes.
#include <cmath>

#include "platform/core/Inspect.h"
#include "platform/core/Screen.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Interface.h"
#include "tests/platform/ui/InterfaceFixture.h"

namespace {

// Lays out small trees of rectangles and compares the results with figures worked out by hand.
// Most tests set anchors, sizes or components on objects under a canvas, run Interface::Layout or
// a whole frame, and only then read canvasRect (canvas units) or screenRect (pixels), because both
// are results of layout. The scale formulas are also checked alone, without a canvas. Rectangles
// have a lower-left origin with y upwards, except where a test converts to distances from the top.
void ExpectRect(const Rect& r, Rect want, const std::string& what) {
  EXPECT_NEAR(r.x, want.x, 1e-3) << what;
  EXPECT_NEAR(r.y, want.y, 1e-3) << what;
  EXPECT_NEAR(r.w, want.w, 1e-3) << what;
  EXPECT_NEAR(r.h, want.h, 1e-3) << what;
}

// The rectangle relative to the lower-left corner of a 400 x 300 parent.
struct RectCase {
  // Doubles as the suffix of the generated test's name, so it must be unique and made of letters
  // and digits.
  const char* name;
  // Where the two anchors coincide, size is the rectangle's own size; where they are apart, it is
  // added to the span between them, so a negative size leaves margins.
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;
};

class RectLayoutTest : public InterfaceTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleInItsParent) {
  const RectCase& c = GetParam();
  GameObject& parent = MakeRect(MakeCanvas("Canvas"), "Parent", {0, 0}, {400, 300});
  GameObject& child = MakeRect(parent, "Child", c.position, c.size);
  child.rect->anchorMin = c.anchorMin;
  child.rect->anchorMax = c.anchorMax;
  child.rect->pivot = c.pivot;
  ASSERT_TRUE(Interface::Layout(child));
  const Rect& p = parent.rect->canvasRect;
  const Rect& r = child.rect->canvasRect;
  // The parent sits in the middle of the canvas, so its corner is subtracted to compare with
  // figures that start at the parent's own corner.
  ExpectRect({r.x - p.x, r.y - p.y, r.w, r.h}, c.expected, c.name);
  ExpectRect(child.rect->screenRect, r, "one pixel per unit without a scaler");
}

// UpperRightCorner: the anchor is at (400, 300) and the position moves the pivot to (395, 295);
// with the pivot at the rectangle's own upper-right corner, 100 x 50 puts the lower-left at (295,
// 245). StretchedWithMargins: the span of 400 x 300 plus (-20, -40) gives 380 x 260, centred,
// hence margins of 10 and 20. AnchorBox has no size of its own and is just the span: x from 100 to
// 300, y from 0 to 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(RectCase{"Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {150, 125, 100, 50}},
                      RectCase{"PivotLowerLeft", {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 20}, {100, 50}, {210, 170, 100, 50}},
                      RectCase{"UpperRightCorner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {295, 245, 100, 50}},
                      RectCase{"StretchedWithMargins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 380, 260}},
                      RectCase{"TopBar", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 30}, {0, 260, 400, 30}},
                      RectCase{"AnchorBox", {.25f, 0}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 0, 200, 150}}),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutTest : public InterfaceTest {};

TEST_F(LayoutTest, ZeroCornerOffsetsFillTheParentWhateverThePivot) {
  GameObject& parent = MakeRect(MakeCanvas("Canvas"), "Parent", {30, 40}, {400, 300});
  // The odd position and size are leftovers that the corner offsets must fully replace; the
  // off-centre pivot shows up a setter that forgets to allow for it.
  GameObject& menu = MakeRect(parent, "Menu", {12, -7}, {55, 66});
  menu.rect->anchorMin = {0, 0};
  menu.rect->anchorMax = {1, 1};
  menu.rect->pivot = {0.2f, 0.9f};
  menu.rect->SetOffsetMin({0, 0});
  menu.rect->SetOffsetMax({0, 0});
  Interface::Layout(menu);
  ExpectRect(menu.rect->canvasRect, parent.rect->canvasRect, "fills the parent");

  // Width and height shrink by 10 and 20, and the position has to change as well: with the pivot
  // at 0.2 across, x becomes 10 - 0.2 * 10 = 8 to keep the right edge in place.
  menu.rect->SetOffsetMin({10, 20});  // the upper-right corner stays put
  Interface::Layout(menu);
  const Rect& p = parent.rect->canvasRect;
  ExpectRect(menu.rect->canvasRect, {p.x + 10, p.y + 20, p.w - 10, p.h - 20}, "lower-left moved in");
  EXPECT_NEAR(menu.rect->offsetMin().x, 10, 1e-4);
  EXPECT_NEAR(menu.rect->offsetMax().y, 0, 1e-4);
}

TEST_F(LayoutTest, LocalScaleGrowsTheRectangleAndItsChildrenAboutThePivot) {
  GameObject& parent = MakeRect(MakeCanvas("Canvas"), "Parent", {0, 0}, {400, 300});
  GameObject& item = MakeRect(parent, "Item", {0, 0}, {100, 50});
  item.transform.localScale = {2, 2, 1};
  GameObject& badge = MakeRect(item, "Badge", {10, 0}, {10, 10});
  Interface::Layout(item);
  const Rect& p = parent.rect->canvasRect;
  const Rect& r = item.rect->canvasRect;
  // The centred pivot stays at (200, 150) while 100 x 50 doubles to 200 x 100, so the lower-left
  // corner lands on (100, 100).
  ExpectRect({r.x - p.x, r.y - p.y, r.w, r.h}, {100, 100, 200, 100}, "scaled item");
  const Rect& b = badge.rect->canvasRect;
  // The parent's scale applies to the child's offset as well as its size: 10 units right becomes
  // 20, so the centre is (220, 150) and the 20 x 20 square starts at (210, 140).
  ExpectRect({b.x - p.x, b.y - p.y, b.w, b.h}, {210, 140, 20, 20}, "child of the scaled item");
  EXPECT_FLOAT_EQ(item.rect->localRect.w, 100) << "its own size stays unscaled";
}

TEST_F(LayoutTest, TransformPositionAndAnchoredPositionFollowEachOther) {
  GameObject& parent = MakeRect(MakeCanvas("Canvas"), "Parent", {0, 0}, {400, 300});
  GameObject& item = MakeRect(parent, "Item", {0, 0}, {100, 50});
  item.rect->anchorMin = item.rect->anchorMax = {1, 1};
  // Brings the two positions into step before either is changed alone below.
  Frames(1);
  EXPECT_FLOAT_EQ(item.transform.localPosition.x, 200) << "the upper-right anchor, from the parent's centre";
  EXPECT_FLOAT_EQ(item.transform.localPosition.y, 150);

  // The anchor is at (200, 150) from the parent's centre, so (150, 100) must read back as an
  // anchored position of (-50, -50). z has no counterpart there and has to survive both
  // directions.
  item.transform.localPosition = {150, 100, 5};  // game code moving it the other way
  Interface::Layout(item);
  EXPECT_FLOAT_EQ(item.rect->anchoredPosition.x, -50);
  EXPECT_FLOAT_EQ(item.rect->anchoredPosition.y, -50);

  item.rect->anchoredPosition = {-10, -20};
  Frames(1);
  EXPECT_FLOAT_EQ(item.transform.localPosition.x, 190);
  EXPECT_FLOAT_EQ(item.transform.localPosition.y, 130);
  EXPECT_FLOAT_EQ(item.transform.localPosition.z, 5);
}

TEST_F(LayoutTest, LocatorGivesTheCentreFromTheTopLeftCorner) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& corner = MakeRect(canvas, "Corner", {0, 0}, {100, 40});
  // Anchor and pivot all at the upper-left put the object's corner on the canvas's corner, so its
  // centre is half its size away: 50 right and 20 down. Locate counts y downwards, unlike the
  // rectangles.
  corner.rect->anchorMin = corner.rect->anchorMax = corner.rect->pivot = {0, 1};
  float x = 0, y = 0;
  ASSERT_TRUE(Inspect::Locate(corner, x, y));
  EXPECT_FLOAT_EQ(x, 50);
  EXPECT_FLOAT_EQ(y, 20);
  GameObject& world = MakeObject("World");
  EXPECT_FALSE(Inspect::Locate(world, x, y)) << "no interface rectangle";
}

// --- Grid ---

struct GridCase {
  const char* name;
  GridLayoutGroup::Axis axis;
  GridLayoutGroup::Constraint constraint;
  int count;
  GridLayoutGroup::Corner corner;
  TextAnchor alignment;
  int inactiveChild;  // -1: all five children on
  // In child order with the inactive child left out, so the length must equal the number of active
  // children; the test asserts this before indexing.
  std::vector<std::pair<int, int>> cells;  // (column, row) of each child that is on
  Vec2 origin;  // the block's upper-left corner, right and down from the grid's
};

class GridLayoutTest : public InterfaceTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, PutsEachChildInItsCell) {
  using G = GridLayoutGroup;
  const GridCase& c = GetParam();
  GameObject& gridObject = MakeRect(MakeCanvas("Canvas"), "Grid", {0, 0}, {400, 300});
  G& grid = *gridObject.AddComponent<G>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 5};
  // Left, right, top, bottom: the block starts 4 in and 6 down, and 396 x 294 of the 400 x 300
  // remains for cells.
  grid.padding = {4, 0, 6, 0};
  grid.startAxis = c.axis;
  grid.constraint = c.constraint;
  grid.constraintCount = c.count;
  grid.startCorner = c.corner;
  grid.childAlignment = c.alignment;
  std::vector<GameObject*> children;
  for (int i = 0; i < 5; ++i) {
    // A position and size far from any cell, so a child the grid failed to place cannot pass by
    // chance.
    GameObject& child = MakeRect(gridObject, "Cell" + std::to_string(i), {999, 999}, {1, 1});
    if (i == c.inactiveChild) child.SetActive(false);
    else children.push_back(&child);
  }
  Frames(1);
  const Rect& g = gridObject.rect->canvasRect;
  ASSERT_EQ(children.size(), c.cells.size());
  for (size_t i = 0; i < children.size(); ++i) {
    const Rect& r = children[i]->rect->canvasRect;
    const auto [col, row] = c.cells[i];
    // One cell plus its spacing: 100 + 10 across and 50 + 5 down.
    const float left = c.origin.x + col * 110, down = c.origin.y + row * 55;
    // Rectangles measure y from the bottom, so the distance down is taken between the two top
    // edges.
    ExpectRect({r.x - g.x, (g.y + g.h) - (r.y + r.h), r.w, r.h}, {left, down, 100, 50},
               std::string(c.name) + " child " + std::to_string(i));
  }
}

using G = GridLayoutGroup;
// FlexibleFitsThreeColumns: three cells and two gaps take 320 of the 396 units, a fourth would
// need 430. FromLowerRight: five children in two columns make three rows, filling from (1, 2)
// leftwards and up, which leaves (0, 0) empty. CentredBlock: (396 - 210) / 2 + 4 = 97 and (294 -
// 160) / 2 + 6 = 73.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutTest,
    ::testing::Values(
        GridCase{"RowsOfTwo", G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2, G::Corner::UpperLeft,
                 TextAnchor::UpperLeft, -1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}, {4, 6}},
        GridCase{"ColumnsOfTwo", G::Axis::Vertical, G::Constraint::FixedRowCount, 2, G::Corner::UpperLeft,
                 TextAnchor::UpperLeft, -1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}, {4, 6}},
        GridCase{"OneRowColumnsFirst", G::Axis::Vertical, G::Constraint::FixedRowCount, 1, G::Corner::UpperLeft,
                 TextAnchor::UpperLeft, -1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {4, 6}},
        GridCase{"FlexibleFitsThreeColumns", G::Axis::Horizontal, G::Constraint::Flexible, 0, G::Corner::UpperLeft,
                 TextAnchor::UpperLeft, -1, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}, {4, 6}},
        GridCase{"FromLowerRight", G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2, G::Corner::LowerRight,
                 TextAnchor::UpperLeft, -1, {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {1, 0}}, {4, 6}},
        GridCase{"InactiveChildLeavesNoGap", G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2,
                 G::Corner::UpperLeft, TextAnchor::UpperLeft, 1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {4, 6}},
        // Block 210 x 160 centred in the 396 x 294 left inside the padding.
        GridCase{"CentredBlock", G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2, G::Corner::UpperLeft,
                 TextAnchor::MiddleCenter, -1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}, {97, 73}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Canvas scaler ---

struct ScaleCase {
  Vec2 screen, reference;
  // A match of 0 follows the width ratio, 1 the height ratio, and values between blend the two.
  float match, expected;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, BlendsWidthAndHeightRatiosGeometrically) {
  const ScaleCase& c = GetParam();
  EXPECT_NEAR(CanvasScaler::MatchScale(c.screen, c.reference, c.match), c.expected, 1e-4)
      << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// For 1600 x 600 against 800 x 600 the ratios are 2 and 1; halfway gives 2^0.5 * 1^0.5, the square
// root of 2, not the average 1.5. A zero in the screen or the reference yields 1, which avoids a
// zero scale or a division by zero.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{{800, 600}, {800, 600}, 0, 1},
                                           ScaleCase{{1600, 1200}, {800, 600}, 0.3f, 2},
                                           ScaleCase{{1600, 600}, {800, 600}, 0, 2},
                                           ScaleCase{{1600, 600}, {800, 600}, 1, 1},
                                           ScaleCase{{1600, 600}, {800, 600}, 0.5f, std::sqrt(2.f)},
                                           ScaleCase{{1920, 1080}, {1280, 720}, 0.5f, 1.5f},
                                           ScaleCase{{2160, 1080}, {1920, 1080}, 0.5f, std::sqrt(1.125f)},
                                           ScaleCase{{720, 1280}, {1280, 720}, 0, 0.5625f},
                                           ScaleCase{{1280, 720}, {1280, 720}, 7, 1},  // match beyond 1 acts as 1
                                           ScaleCase{{0, 0}, {800, 600}, 0, 1},      // no screen yet
                                           ScaleCase{{1280, 720}, {0, 600}, 0, 1}));  // a broken reference

// A square background covers every screen whole, however the window turns.
TEST_F(LayoutTest, AnEnvelopingPictureCoversItsParentWhole) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& background = MakeRect(canvas, "Background", {0, 0}, {300, 300});
  auto* fitter = background.AddComponent<AspectRatioFitter>();
  fitter->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
  fitter->aspectRatio = 1;
  // With a ratio of 1 the side is the longer side of the screen, and the excess hangs over evenly:
  // for 1280 x 720 the square is 1280 and starts at (720 - 1280) / 2 = -280.
  struct Case { int w, h; Rect covered; } cases[] = {
      {1280, 720, {0, -280, 1280, 1280}},
      {720, 1560, {-420, 0, 1560, 1560}},
      {1680, 720, {0, -480, 1680, 1680}},
  };
  for (const Case& c : cases) {
    // The same objects go through every shape, so the fitter has to work from the current screen
    // and not from its earlier result.
    Screen::width = c.w, Screen::height = c.h;
    Frames(1);
    ExpectRect(background.rect->screenRect, c.covered, std::to_string(c.w) + "x" + std::to_string(c.h));
  }
  background.rect->anchoredPosition = {0, 100};  // an animation moves it: the size stays
  Frames(1);
  // The last screen's -480 plus the 100 moved; the fitter sets the size but leaves the position to
  // others.
  ExpectRect(background.rect->screenRect, {0, -380, 1680, 1680}, "moved");
}

// Expand: the whole reference screen shows whatever the shape, at the smaller ratio.
TEST(CanvasExpandTest, TheSmallerRatioWins) {
  struct Case { Vec2 screen; float expected; } cases[] = {
      {{1280, 720}, 720 / 1920.f},   // landscape: by the height
      {{720, 1280}, 720 / 1080.f},   // exactly the reference's shape
      {{720, 1560}, 720 / 1080.f},   // narrower than it: by the width
      {{768, 1024}, 1024 / 1920.f},  // wider than it: by the height
      {{0, 720}, 1},                 // no screen yet
  };
  // Needs no object or canvas: ScaleFor is given the screen size and reads the scaler's own
  // settings. For 1280 x 720 the ratios are about 1.19 and 0.375, and 0.375 is used.
  CanvasScaler scaler;
  scaler.referenceResolution = {1080, 1920};
  scaler.screenMatchMode = CanvasScaler::MatchMode::Expand;
  scaler.matchWidthOrHeight = 0.5f;  // not used
  for (const Case& c : cases) EXPECT_FLOAT_EQ(scaler.ScaleFor(c.screen), c.expected) << c.screen.x << "x" << c.screen.y;
}

TEST_F(LayoutTest, ScaledCanvasKeepsCornerAnchoredControlsInTheCorner) {
  // Both ratios are 1.5 (1920 / 1280 and 1080 / 720), so the match value cannot affect the result.
  Screen::width = 1920, Screen::height = 1080;
  GameObject& canvas = MakeCanvas("Canvas");
  auto& scaler = *canvas.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1280, 720};
  scaler.matchWidthOrHeight = 0.5f;
  GameObject& pause = MakeRect(canvas, "Pause", {0, 0}, {100, 50});
  pause.rect->anchorMin = pause.rect->anchorMax = pause.rect->pivot = {1, 1};
  Frames(1);
  EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->scaleFactor, 1.5f);
  // The 100 x 50 units become 150 x 75 pixels, measured back from the corner where anchor and
  // pivot meet.
  ExpectRect(pause.rect->screenRect, {1920 - 150, 1080 - 75, 150, 75}, "upper-right corner");
  const auto corners = Interface::GetWorldCorners(pause);
  // Corner 0 is the lower-left and corner 2 the upper-right, in screen pixels.
  EXPECT_EQ(corners[0], (Vec2{1770, 1005}));
  EXPECT_EQ(corners[2], (Vec2{1920, 1080}));
  EXPECT_FLOAT_EQ(canvas.rect->sizeDelta.x, 1280) << "the canvas measures the screen in its own units";
}

}  // namespace
