// The snapping carousel over a real scroll view and grid: slots and windows,
// coasting before the glide, arrows and their lock, focus scaling, and the
// shop buttons following the centred item.
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "shop/ScrollRectSnapController.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// Builds a five-item carousel from JSON and drives it by pointer input, arrow calls or by placing
// the content directly. A position along the list axis falls into a slot, the slot gives the
// centred item, and that item decides the scaling, the arrows and the shop buttons. Movement needs
// frames to pass, so tests wait with Settle before they read a resting state. Build must come
// first, since the accessors look everything up under the root it creates.
constexpr float kFocused = 1.0f, kUnfocused = 0.6f;

// The four controls share one spot near the canvas edge. Overlapping does no harm, as the tests
// call the arrow methods directly, and at 30 to 90 units from the edge they stay clear of the view
// and the drag across it.
json Control(const char* name, std::vector<json> children = {}) {
  json o = {{"name", name},
            {"rect", {{"anchor", {0.5, 0}}, {"pos", {0, 60}}, {"size", {120, 60}}}},
            {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}};
  if (!children.empty()) o["children"] = children;
  return o;
}

json TextObject(const char* name) {
  return {{"name", name}, {"rect", {{"size", {100, 40}}}}, {"components", {{{"type", "Text"}}}}};
}

// Five items 200 units long with gaps of 20, in a row or a column; a 1280 x
// 720 canvas with the view at its centre.
json Carousel(bool horizontal) {
  json items = json::array();
  for (int i = 0; i < 5; ++i)
    items.push_back({{"name", "Item" + std::to_string(i)}, {"rect", {{"size", {200, 200}}}}, {"components", {{{"type", "Image"}}}}});
  // Cell size and spacing are zero here, so the layout the tests measure has to come from the
  // carousel's own values.
  json grid = {{"type", "GridLayoutGroup"}, {"cellSize", {0, 0}}, {"spacing", {0, 0}}};
  json carousel = {{"type", "ScrollRectSnapController"}, {"horizontalList", horizontal}, {"cellSizeX", 200},
                   {"cellSizeY", 200}, {"spacing", 20}, {"lerpingSpeed", 0.25}, {"focusedElementScale", kFocused},
                   {"unfocusedElementsScale", kUnfocused}, {"backwardButton", "Canvas/Back"},
                   {"forwardButton", "Canvas/Forward"}, {"buy", "Canvas/Buttons/ButtonBuy"},
                   {"equip", "Canvas/Buttons/ButtonEquip"}};
  json content = {{"name", "Content"}, {"rect", {{"size", {200, 200}}}}, {"components", {grid, carousel}}, {"children", items}};
  // The view starts at 100 x 100 with both scroll directions on; the carousel is expected to
  // resize it to one cell and switch one direction off.
  json view = {{"name", "View"},
               {"rect", {{"size", {100, 100}}}},
               {"components",
                {{{"type", "ScrollRect"}, {"content", "./Content"}, {"horizontal", true}, {"vertical", true}}}},
               {"children", {content}}};
  // Label comes before Price because the tests read the price as child 1 of the buy button.
  json buttons = {{"name", "Buttons"},
                  {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                  {"children",
                   {Control("ButtonBuy", {TextObject("Label"), TextObject("Price")}), Control("ButtonEquip")}}};
  return {{"name", "Canvas"},
          {"rect", json::object()},
          {"components", {{{"type", "Canvas"}}}},
          {"children", {view, Control("Back"), Control("Forward"), buttons}}};
}

class CarouselTest : public TestEngine {
 protected:
  ScrollRectSnapController& Build(bool horizontal = true) {
    // Each entry is a status and a price: 3 is equipped, 2 owned and 0 locked. The list is filled
    // before the carousel exists and has one entry for each of its five items.
    GlobalVariables::shopItems = {{3, 0}, {2, 500}, {0, 650}, {0, 850}, {0, 1100}};
    scene();
    root_ = SceneLoader::InstantiateJson(Carousel(horizontal), nullptr, "test");
    content_ = root_->Find("View/Content");
    return *content_->GetComponent<ScrollRectSnapController>();
  }
  // Looked up anew at each call, so the accessors also work after a test has rebuilt the scene.
  ScrollRectSnapController& C() const { return *content_->GetComponent<ScrollRectSnapController>(); }
  ScrollRect& View() const { return *content_->parent()->GetComponent<ScrollRect>(); }
  float Pos() const { return C().horizontalList ? content_->transform.localPosition.x : content_->transform.localPosition.y; }
  float Velocity() const { return C().horizontalList ? View().velocity.x : View().velocity.y; }
  float Scale(int item) const { return content_->GetChild(item)->transform.localScale.x; }
  GameObject& Object(const std::string& path) const { return *root_->Find(path); }

  // Moves the content along the list axis only, and leaves the velocity as it is; CentreItem stops
  // the view separately.
  void MoveContentTo(float pos) {
    Vec3& p = content_->transform.localPosition;
    (C().horizontalList ? p.x : p.y) = pos;
  }
  // Frames until the carousel rests on a slot; false when it never does.
  bool Settle(int maxFrames = 600) {
    // A frame runs before each check, so a press or move made just before the call gets a chance
    // to take effect. All three conditions are needed: a row that is gliding, coasting or held is
    // not at rest.
    for (int i = 0; i < maxFrames; ++i) {
      Frames(1);
      if (!C().lerping && Velocity() == 0 && !View().dragging()) return true;
    }
    return false;
  }
  void CentreItem(int item) {
    // The slot is asked for by item, because in a column the item order runs against the slot
    // order.
    MoveContentTo(C().snapPositions[C().SlotOfItem(item)]);
    View().StopMovement();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(C().currentCharacter, item);
  }

  GameObject* root_ = nullptr;
  GameObject* content_ = nullptr;
};

TEST_F(CarouselTest, FiveItemsTwoHundredWideWithGapsOfTwentyGetSymmetricSlots) {
  auto& c = Build();
  // Neighbouring slots are 200 + 20 = 220 apart and centred on 0, so the first is at 2 * 220 =
  // 440. Half that distance, 110, is the reach of a window to either side.
  EXPECT_EQ(c.snapPositions, (std::vector<float>{440, 220, 0, -220, -440}));
  EXPECT_FLOAT_EQ(c.currentCharCheckTemp, 110);
  // Five cells and the four gaps between them: 5 * 200 + 4 * 20 = 1080.
  EXPECT_EQ(content_->rect->sizeDelta, (Vec2{1080, 200}));
  EXPECT_EQ(content_->parent()->rect->sizeDelta, (Vec2{200, 200})) << "the view shows exactly one cell";
  EXPECT_TRUE(View().horizontal);
  EXPECT_FALSE(View().vertical);
  EXPECT_FLOAT_EQ(Scale(0), kFocused);
  for (int i = 1; i < 5; ++i) EXPECT_FLOAT_EQ(Scale(i), kUnfocused);
}

struct WindowCase {
  float pos;
  int slot;  // -1: in no window
};

TEST_F(CarouselTest, EachPositionFallsInTheFirstWindowThatHoldsIt) {
  auto& c = Build();
  // A window reaches 110 to each side of its slot, both edges included. Neighbours share an edge,
  // and the lower slot wins it: 110 belongs to slot 1 (110 to 330) as well as slot 2 (-110 to 110)
  // and gives 1. Beyond 550 on either side there is no window, so the result is -1.
  const WindowCase cases[] = {{100, 2}, {330, 0}, {329, 1}, {550, 0}, {550.5f, -1}, {0, 2},
                              {110, 1}, {110.5f, 1}, {-330, 3}, {-331, 4}, {-550, 4}, {-551, -1}, {5000, -1}};
  for (const auto& w : cases) EXPECT_EQ(c.SlotAt(w.pos), w.slot) << "pos " << w.pos;
}

TEST_F(CarouselTest, ARowCentresItemsInSlotOrderAndAColumnInReverse) {
  struct Case {
    bool horizontal;
    float pos;
    int item;
  };
  // For a column the item is 4 minus the slot: position 200 lies in slot 1 and so centres item 3,
  // with 220 as the target.
  for (const Case& k : {Case{true, 100, 2}, Case{true, 440, 0}, Case{true, -440, 4}, Case{false, 440, 4},
                        Case{false, 200, 3}, Case{false, -440, 0}}) {
    TearDown();
    SetUp();
    auto& c = Build(k.horizontal);
    MoveContentTo(k.pos);
    c.SetCurrentCharacter();
    EXPECT_EQ(c.currentCharacter, k.item) << (k.horizontal ? "row" : "column") << " at " << k.pos;
    c.SetLerpPositionToClosestSnapPoint();
    EXPECT_TRUE(c.lerping);
    const float target = k.horizontal ? c.newLerpPosition.x : c.newLerpPosition.y;
    EXPECT_FLOAT_EQ(target, c.snapPositions[c.SlotOfItem(k.item)]);
  }
}

TEST_F(CarouselTest, PastAnEndNothingChanges) {
  auto& c = Build();
  // Item 3 is set by hand so that an unwanted change to any end item would show; 900 lies outside
  // the outermost window.
  c.currentCharacter = 3;
  MoveContentTo(900);
  c.SetLerpPositionToClosestSnapPoint();
  EXPECT_EQ(c.currentCharacter, 3);
  EXPECT_FALSE(c.lerping);
}

TEST_F(CarouselTest, AFlickCoastsOnTheViewsInertiaThenGlidesToTheNearestSlot) {
  Build();
  ASSERT_TRUE(Settle());
  ASSERT_FLOAT_EQ(Pos(), 440);
  // The centre of the 1280 x 720 canvas, where the view is, so that the press lands on the row.
  const Vec2 centre{640, 360};
  Input::QueuePointerDown(0, centre);
  Frames(1);
  for (int i = 1; i <= 4; ++i) {
    // The pointer goes left by 40 units a frame; spreading the drag over frames is what gives the
    // view a velocity to keep on release.
    Input::QueuePointerMove(0, centre - Vec2{40.f * i, 0});
    Frames(1);
  }
  Input::QueuePointerUp(0, centre - Vec2{160, 0});
  Frames(1);
  ASSERT_GE(std::abs(Velocity()), ScrollRectSnapController::kCoastSpeed);

  int coastingFrames = 0;
  bool glided = false;
  for (int frame = 0; frame < 600 && !glided; ++frame) {
    Frames(1);
    if (!C().lerping) {
      // Adds 1 for a frame that is still fast, and 0 for a slow one before the glide has begun.
      coastingFrames += std::abs(Velocity()) >= ScrollRectSnapController::kCoastSpeed;
      continue;
    }
    EXPECT_LT(std::abs(Velocity()), ScrollRectSnapController::kCoastSpeed) << "a glide began while coasting fast";
    glided = true;
  }
  EXPECT_TRUE(glided);
  EXPECT_GT(coastingFrames, 5);
  ASSERT_TRUE(Settle());
  const int slot = C().SlotAt(Pos());
  // The row started in slot 0 at 440, and a drag to the left lowers the position, so a higher slot
  // is expected. In a row the slot is also the item number.
  ASSERT_GE(slot, 1) << "the flick moved the row on";
  EXPECT_FLOAT_EQ(Pos(), C().snapPositions[slot]);
  EXPECT_EQ(C().currentCharacter, slot);
  EXPECT_EQ(View().velocity, (Vec2{0, 0}));
}

TEST_F(CarouselTest, FromTheFrameAfterAGlideEndsOnlyTheCentredItemIsLarge) {
  auto& c = Build();
  ASSERT_TRUE(Settle());
  c.ForwardButtonPressed();
  // Outlasts the 0.4 s arrow lock, so the lock is over before the scales are read.
  RunFor(0.5f);
  ASSERT_TRUE(Settle());
  // The scales catch up one frame after the glide has ended; without this frame they could still
  // be those of the glide.
  Frames(1);
  EXPECT_EQ(c.currentCharacter, 1);
  EXPECT_FLOAT_EQ(Scale(1), kFocused);
  for (int i : {0, 2, 3, 4}) EXPECT_FLOAT_EQ(Scale(i), kUnfocused) << i;
}

TEST_F(CarouselTest, ArrowsStepOnceAndWaitBeforeTheNextStep) {
  auto& c = Build();
  ASSERT_TRUE(Settle());
  c.BackwardButtonPressed();  // nothing before the first item
  // A press with nowhere to go must not start the lock, or the forward press that follows would be
  // ignored.
  EXPECT_FALSE(c.buttonPressed);
  EXPECT_FALSE(c.lerping);

  c.ForwardButtonPressed();
  // The current item changes at the press, before the row has moved.
  EXPECT_EQ(c.currentCharacter, 1);
  EXPECT_TRUE(c.lerping);
  EXPECT_FLOAT_EQ(c.newLerpPosition.x, 220);
  Frames(6);  // 0.1 s
  c.ForwardButtonPressed();  // within 0.4 s: ignored
  EXPECT_FLOAT_EQ(c.newLerpPosition.x, 220);
  // Together with the six frames this makes 0.45 s since the press, just past the lock.
  RunFor(0.35f);
  EXPECT_FALSE(c.buttonPressed);
  c.ForwardButtonPressed();
  EXPECT_FLOAT_EQ(c.newLerpPosition.x, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(c.currentCharacter, 2);

  CentreItem(4);
  // Lets any earlier lock run out, so that buttonPressed can be true below only through the press
  // under test.
  RunFor(0.5f);
  c.ForwardButtonPressed();  // nothing after the last item
  EXPECT_FALSE(c.buttonPressed);
  EXPECT_EQ(c.currentCharacter, 4);
}

TEST_F(CarouselTest, APressDuringTheArrowLockDoesNotHoldTheRow) {
  auto& c = Build();
  ASSERT_TRUE(Settle());
  c.ForwardButtonPressed();
  // The point lies in a corner of the canvas, well outside the view. With the lock on, the press
  // must neither count as holding the row nor stop the glide.
  Input::QueuePointerDown(0, {10, 10});
  Frames(1);
  EXPECT_FALSE(c.holdingRect);
  EXPECT_TRUE(c.lerping);
  Input::QueuePointerUp(0, {10, 10});
  Frames(1);
}

TEST_F(CarouselTest, ArrowsDimAtTheEndsOfTheRow) {
  Build();
  // Checks that the tint agrees with the button's state, opaque when usable and alpha 0.3 when
  // not, and returns that state.
  auto shown = [this](const char* arrow) {
    GameObject& o = Object(arrow);
    const bool on = o.GetComponent<Button>()->interactable;
    EXPECT_FLOAT_EQ(o.GetComponent<Image>()->color.a, on ? 1.f : 0.3f) << arrow;
    return on;
  };
  CentreItem(0);
  EXPECT_FALSE(shown("Back"));
  EXPECT_TRUE(shown("Forward"));
  CentreItem(2);
  EXPECT_TRUE(shown("Back"));
  EXPECT_TRUE(shown("Forward"));
  CentreItem(4);
  EXPECT_TRUE(shown("Back"));
  EXPECT_FALSE(shown("Forward"));
}

TEST_F(CarouselTest, InAColumnTheArrowsPointTheOtherWay) {
  Build(false);
  CentreItem(0);  // at the bottom slot
  // Item 0 sits in the last slot of a column, at -440, yet Back is still the arrow that is off, as
  // it is for item 0 in a row.
  EXPECT_FALSE(Object("Back").GetComponent<Button>()->interactable);
  EXPECT_TRUE(Object("Forward").GetComponent<Button>()->interactable);
}

TEST_F(CarouselTest, TheShopButtonsFollowTheCentredItem) {
  Build();
  GameObject& buy = Object("Buttons/ButtonBuy");
  GameObject& equip = Object("Buttons/ButtonEquip");
  CentreItem(0);  // equipped
  EXPECT_FALSE(buy.activeSelf());
  EXPECT_TRUE(equip.activeSelf());
  EXPECT_FALSE(equip.GetComponent<Button>()->interactable);
  CentreItem(1);  // owned
  EXPECT_TRUE(equip.GetComponent<Button>()->interactable);
  CentreItem(3);  // locked
  EXPECT_TRUE(buy.activeSelf());
  EXPECT_FALSE(equip.activeSelf());
  EXPECT_EQ(buy.GetChild(1)->GetComponent<Text>()->text, "850");
  // Changed while item 3 stays centred, so the new text cannot come from a change of item.
  GlobalVariables::shopItems[3].price = 999;  // the price is shown every frame
  Frames(1);
  EXPECT_EQ(buy.GetChild(1)->GetComponent<Text>()->text, "999");
}

}  // namespace
