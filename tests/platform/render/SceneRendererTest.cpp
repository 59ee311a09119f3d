// The hierarchy walk: what is drawn, and in which order. Small fixture
// components stand for the three kinds of drawn things (a world picture, a
// canvas, an interface rectangle), each painting a plain rectangle.
#include "platform/render/SceneRenderer.h"

#include "platform/core/Screen.h"
#include "platform/render/Quad.h"
#include "platform/world/Camera.h"
#include "tests/support/Offscreen.h"
#include "tests/support/TestEngine.h"

namespace {

// Drawn in the World layer, where order sorts it against the other swatches and equal orders fall
// back to the hierarchy.
class SwatchWorld : public Component {
  SPINNER_COMPONENT(SwatchWorld)
 public:
  Color color;
  int order = 0;
};
// SPINNER_COMPONENT declares Reflect, so each component has to define it; it stays empty because
// the tests set the fields in code.
void SwatchWorld::Reflect(TypeBuilder<SwatchWorld>&) {}
SPINNER_REGISTER_COMPONENT(SwatchWorld)

class SwatchCanvas : public Component {
  // Paints nothing; it gives the panels below it a canvas to be drawn in, and that canvas its
  // order.
  SPINNER_COMPONENT(SwatchCanvas)
 public:
  int order = 0;
};
void SwatchCanvas::Reflect(TypeBuilder<SwatchCanvas>&) {}
SPINNER_REGISTER_COMPONENT(SwatchCanvas)

class SwatchPanel : public Component {
  SPINNER_COMPONENT(SwatchPanel)
 public:
  Color color;
  // In screen pixels and used as it stands: the object's own transform plays no part in where a
  // panel appears.
  Rect screen{0, 0, 40, 40};
};
void SwatchPanel::Reflect(TypeBuilder<SwatchPanel>&) {}
SPINNER_REGISTER_COMPONENT(SwatchPanel)

// Clips its children to a screen rectangle, as a mask does.
class SwatchMask : public Component {
  SPINNER_COMPONENT(SwatchMask)
 public:
  Rect area;
};
void SwatchMask::Reflect(TypeBuilder<SwatchMask>&) {}
SPINNER_REGISTER_COMPONENT(SwatchMask)

class SwatchMaskDrawer : public DrawerFor<SwatchMask> {
  DrawLayer layer() const override { return DrawLayer::Interface; }
  // The mask itself paints nothing, so what a test sees inside this rectangle comes from the
  // clipped children.
  std::optional<Rect> Clip(const SwatchMask& m) const override { return m.area; }
  void Paint(SwatchMask&, DrawContext&) override {}
};
SPINNER_DRAWER(SwatchMaskDrawer)

// World swatches cover 1x1 world unit around their object's position.
class SwatchWorldDrawer : public DrawerFor<SwatchWorld> {
  DrawLayer layer() const override { return DrawLayer::World; }
  int Order(const SwatchWorld& s) const override { return s.order; }
  void Paint(SwatchWorld& s, DrawContext& ctx) override {
    const Vec2 p = s.gameObject()->WorldPosition().xy();
    // Each corner goes through ctx.world by itself, so both the camera's position and its zoom
    // reach the pixels. The corners run round the square in turn; out of turn the outline would
    // cross itself.
    Quad q{{ctx.world.ToScreen(p - Vec2{0.5f, 0.5f}), ctx.world.ToScreen(p + Vec2{0.5f, -0.5f}),
            ctx.world.ToScreen(p + Vec2{0.5f, 0.5f}), ctx.world.ToScreen(p + Vec2{-0.5f, 0.5f})}};
    FillQuad(ctx, q, s.color);
  }
};
SPINNER_DRAWER(SwatchWorldDrawer)

class SwatchCanvasDrawer : public DrawerFor<SwatchCanvas> {
  DrawLayer layer() const override { return DrawLayer::Canvas; }
  int Order(const SwatchCanvas& c) const override { return c.order; }
  void Paint(SwatchCanvas&, DrawContext&) override {}
};
SPINNER_DRAWER(SwatchCanvasDrawer)

class SwatchPanelDrawer : public DrawerFor<SwatchPanel> {
  DrawLayer layer() const override { return DrawLayer::Interface; }
  void Paint(SwatchPanel& p, DrawContext& ctx) override { FillQuad(ctx, Quad::FromRect(p.screen), p.color); }
};
SPINNER_DRAWER(SwatchPanelDrawer)

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
// The same colours as read back from the target. kBackPx is the black that Draw clears to, so it
// marks a pixel that nothing covered.
const Rgba kRedPx{255, 0, 0, 255}, kGreenPx{0, 255, 0, 255}, kBluePx{0, 0, 255, 255}, kBackPx{0, 0, 0, 255};

class SceneRendererTest : public TestEngine {
 protected:
  // 100x100 pixels; the camera shows 10 world units across the height.
  void SetUp() override {
    TestEngine::SetUp();
    // Matches the size of target_; 100 pixels for 10 units makes 10 pixels a unit.
    Screen::width = Screen::height = 100;
    camera_ = MakeObject("Main Camera").AddComponent<Camera>();
  }

  // Declared before renderer_, since members are initialised in this order and renderer_ is built
  // from target_'s SDL renderer.
  Offscreen target_{100, 100};
  SceneRenderer renderer_{target_.renderer()};
  Camera* camera_ = nullptr;

  void Draw() { renderer_.Draw(Color{0, 0, 0, 1}); }
  Rgba Centre() const { return target_.At(50, 50); }

  SwatchWorld& World(const std::string& name, Color c, int order = 0, GameObject* parent = nullptr) {
    auto* s = MakeObject(name, parent).AddComponent<SwatchWorld>();
    s->color = c, s->order = order;
    return *s;
  }
  GameObject& Canvas(const std::string& name, int order = 0, GameObject* parent = nullptr) {
    GameObject& o = MakeObject(name, parent);
    o.AddComponent<SwatchCanvas>()->order = order;
    return o;
  }
  // The default rectangle spans 30 to 70 both ways, so panels left at it overlap at the centre and
  // Centre() shows the one drawn last.
  SwatchPanel& Panel(GameObject& parent, const std::string& name, Color c, Rect r = {30, 30, 40, 40}) {
    auto* p = MakeObject(name, &parent).AddComponent<SwatchPanel>();
    p->color = c, p->screen = r;
    return *p;
  }
};

TEST_F(SceneRendererTest, LaterSiblingsAreDrawnOverEarlierOnes) {
  GameObject& canvas = Canvas("Canvas");
  Panel(canvas, "Back", kRed);
  Panel(canvas, "Front", kGreen);
  Draw();
  EXPECT_EQ(Centre(), kGreenPx);
  canvas.GetChild(1)->SetParent(nullptr);  // the green one leaves the canvas: outside any, not drawn
  Draw();
  EXPECT_EQ(Centre(), kRedPx);
}

TEST_F(SceneRendererTest, SwitchedOffObjectsAndDisabledComponentsAreNotDrawn) {
  GameObject& canvas = Canvas("Canvas");
  Panel(canvas, "Back", kRed);
  SwatchPanel& front = Panel(canvas, "Front", kGreen);
  GameObject& holder = MakeObject("Holder", &canvas);
  // Last in the walk and over the centre, so blue would show there if the holder's switch did not
  // reach its children.
  Panel(holder, "Inner", kBlue, {45, 45, 10, 10});
  holder.SetActive(false);
  front.SetEnabled(false);
  Draw();
  EXPECT_EQ(Centre(), kRedPx);
  canvas.SetActive(false);
  Draw();
  EXPECT_EQ(Centre(), kBackPx);
}

TEST_F(SceneRendererTest, WorldIsOrderedBySortingOrderThenHierarchy) {
  // The swatches here all sit at the origin, in the middle of the camera's view, so Centre() shows
  // the front one. A comes first in the hierarchy yet must end in front.
  World("A", kRed, 5);
  World("B", kGreen, 1);
  World("C", kBlue, 1);
  Draw();
  EXPECT_EQ(Centre(), kRedPx) << "highest order in front, wherever it sits";
  World("D", kGreen, 5);
  Draw();
  EXPECT_EQ(Centre(), kGreenPx) << "equal orders: the later one in front";
}

TEST_F(SceneRendererTest, WithoutACameraThereIsNoWorld) {
  World("A", kRed);
  camera_->gameObject()->SetActive(false);
  Draw();
  EXPECT_EQ(Centre(), kBackPx);
}

TEST_F(SceneRendererTest, TheWorldIsSeenThroughTheCamera) {
  // The square's middle lands at 50 + 2 * 10 = 70, and half a unit to each side makes it span 65
  // to 75, clear of the centre.
  World("A", kRed).gameObject()->transform.localPosition = {2, 0, 0};
  Draw();
  EXPECT_EQ(Centre(), kBackPx);
  EXPECT_EQ(target_.At(70, 50), kRedPx) << "2 units right at 10 pixels a unit";
  camera_->gameObject()->transform.localPosition = {2, 0, -10};
  // 5 units now fill 100 pixels, 20 a unit, and the camera stands over the square, which spans 40
  // to 60: 58 is inside, 62 outside.
  camera_->orthographicSize = 2.5f;
  Draw();
  EXPECT_EQ(Centre(), kRedPx);
  EXPECT_EQ(target_.At(50, 58), kRedPx) << "zoomed in: one unit is now 20 pixels across";
  EXPECT_EQ(target_.At(50, 62), kBackPx);
}

TEST_F(SceneRendererTest, AForcedAspectKeepsTheWorldInsideTheCamerasRectangle) {
  auto& bg = World("Background", kRed);
  bg.gameObject()->transform.localScale = {100, 100, 1};
  camera_->SetAspect(2);  // 100x50 in the middle of the square screen
  Draw();
  EXPECT_EQ(Centre(), kRedPx);
  EXPECT_EQ(target_.At(50, 10), kBackPx) << "the bar below";
  EXPECT_EQ(target_.At(50, 90), kBackPx) << "the bar above";
}

TEST_F(SceneRendererTest, EveryCanvasIsOverTheWorldAndCanvasesFollowTheirOrder) {
  GameObject& top = Canvas("Top", 10);
  Panel(top, "TopPanel", kGreen);
  GameObject& bottom = Canvas("Bottom", -3);
  Panel(bottom, "BottomPanel", kBlue, {0, 0, 100, 100});
  // Order 1000 against -3: the layer counts before the order, so the sprite stays under both
  // canvases.
  World("Sprite", kRed, 1000);
  Draw();
  EXPECT_EQ(Centre(), kGreenPx);
  EXPECT_EQ(target_.At(5, 5), kBluePx) << "the lower canvas still covers the world";
}

TEST_F(SceneRendererTest, ACanvasInsideACanvasIsDrawnWhereItSits) {
  GameObject& outer = Canvas("Outer", 0);
  // The 50 does not lift it out of Outer: After, a later sibling in the same canvas, still covers
  // it.
  GameObject& inner = Canvas("Inner", 50, &outer);
  Panel(inner, "InnerPanel", kRed);
  Panel(outer, "After", kGreen);
  Draw();
  EXPECT_EQ(Centre(), kGreenPx);
}

TEST_F(SceneRendererTest, MasksClipTheirChildrenAndNestedMasksClipMore) {
  GameObject& canvas = Canvas("Canvas");
  GameObject& viewport = MakeObject("Viewport", &canvas);
  viewport.AddComponent<SwatchMask>()->area = {20, 20, 60, 60};
  Panel(viewport, "Content", kRed, {0, 0, 100, 100});
  GameObject& inner = MakeObject("Inner", &viewport);
  // Nested areas are intersected: 20 to 80 and 0 to 50 leave 20 to 50, so (25, 25) turns green and
  // (60, 60) keeps the red of Content.
  inner.AddComponent<SwatchMask>()->area = {0, 0, 50, 50};
  Panel(inner, "Deep", kGreen, {0, 0, 100, 100});
  // Comes after the viewport in the walk, so a clip left over from it would hide this panel.
  Panel(canvas, "Outside", kBlue, {0, 0, 10, 10});
  Draw();
  EXPECT_EQ(target_.At(25, 25), kGreenPx) << "inside both masks";
  EXPECT_EQ(target_.At(60, 60), kRedPx) << "inside the outer mask only";
  EXPECT_EQ(target_.At(15, 50), kBackPx) << "outside the viewport";
  EXPECT_EQ(target_.At(90, 90), kBackPx);
  EXPECT_EQ(target_.At(5, 5), kBluePx) << "a sibling of the viewport is not clipped";
}

TEST_F(SceneRendererTest, ObjectsKeptAcrossLoadsAreDrawnAfterTheScene) {
  // Both canvases have order 0 and both panels cover the centre, so the place in the walk decides
  // which one shows.
  GameObject& scene = Canvas("SceneCanvas");
  Panel(scene, "ScenePanel", kRed);
  GameObject& kept = Canvas("KeptCanvas");
  Panel(kept, "KeptPanel", kGreen);
  engine().DontDestroyOnLoad(&kept);
  Draw();
  EXPECT_EQ(Centre(), kGreenPx);
}

}  // namespace
