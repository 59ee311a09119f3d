// Sizing an object to its children in a row or a column, at the end of the frame.
#include <nlohmann/json.hpp>

#include "platform/core/SceneLoader.h"
#include "shop/DynamicContentSize.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// Builds a strip with a chosen number of children from JSON, asks it by message to fit them, and
// checks the sizes and positions one frame later. The work is put off to the end of the frame, so
// a test has to run a frame between the message and its checks. Row and column follow the same
// sums with the axes exchanged.
class DynamicContentSizeTest : public TestEngine {
 protected:
  // A 300 x 80 strip (or 80 x 300 column) on a canvas with `count` children 50 long.
  GameObject& Build(bool vertical, int count) {
    // Made an array explicitly, because a default json value is null and would stay so with a
    // count of 0.
    json children = json::array();
    for (int i = 0; i < count; ++i)
      children.push_back({{"name", "C" + std::to_string(i)}, {"scale", 0.5}, {"rect", {{"size", {50, 50}}}}});
    // The extra braces around the component make a list with one object in it, which is the shape
    // "components" needs.
    json strip = {{"name", "Strip"},
                  {"rect", {{"size", vertical ? json{80, 300} : json{300, 80}}}},
                  {"components", {{{"type", "DynamicContentSize"}, {"isVertical", vertical}}}},
                  {"children", children}};
    json canvas = {{"name", "Canvas"}, {"rect", json::object()}, {"components", {{{"type", "Canvas"}}}}, {"children", {strip}}};
    scene();
    return *SceneLoader::InstantiateJson(canvas, nullptr, "test")->Find("Strip");
  }
};

TEST_F(DynamicContentSizeTest, ARowFitsItsChildrenWithGapsAroundEach) {
  GameObject& strip = Build(false, 3);
  strip.SendMessage("SetSizeAndChildern");
  EXPECT_EQ(strip.rect->sizeDelta, (Vec2{300, 80})) << "nothing happens before the frame ends";
  Frames(1);
  EXPECT_EQ(strip.rect->sizeDelta, (Vec2{190, 80}));  // 4 gaps of 10 and 3 items of 50
  // The first centre is half the new width less a gap and half an item: 95 - 10 - 25 = 60. Each
  // next one is 50 + 10 lower.
  const float xs[] = {60, 0, -60};
  for (int i = 0; i < 3; ++i) {
    GameObject& child = *strip.GetChild(i);
    EXPECT_FLOAT_EQ(child.transform.localPosition.x, xs[i]) << i;
    EXPECT_FLOAT_EQ(child.transform.localPosition.y, 0);
    EXPECT_EQ(child.rect->sizeDelta, (Vec2{50, 80}));
    // The children were built at scale 0.5, so this shows that the layout resets the scale.
    EXPECT_EQ(child.transform.localScale, (Vec3{1, 1, 1}));
  }
  EXPECT_FLOAT_EQ(strip.GetComponent<DynamicContentSize>()->itemSize, 50);
}

TEST_F(DynamicContentSizeTest, AColumnRunsFromTheTopDown) {
  GameObject& strip = Build(true, 2);
  strip.SendMessage("SetSizeAndChildern");
  Frames(1);
  // Two items and three gaps: 2 * 50 + 3 * 10 = 130. The first centre is then 65 - 10 - 25 = 30.
  EXPECT_EQ(strip.rect->sizeDelta, (Vec2{80, 130}));
  EXPECT_FLOAT_EQ(strip.GetChild(0)->transform.localPosition.y, 30);
  EXPECT_FLOAT_EQ(strip.GetChild(1)->transform.localPosition.y, -30);
  EXPECT_EQ(strip.GetChild(1)->rect->sizeDelta, (Vec2{80, 50}));
}

TEST_F(DynamicContentSizeTest, WithoutChildrenNothingChanges) {
  GameObject& strip = Build(false, 0);
  strip.SendMessage("SetSizeAndChildern");
  Frames(1);
  // The row's sum would give one gap, a width of 10; an empty strip keeps its 300 instead.
  EXPECT_EQ(strip.rect->sizeDelta, (Vec2{300, 80}));
}

}  // namespace
