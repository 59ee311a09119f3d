// The flip-book on a grid of frames: the order of the frames, one pass and
// its callbacks, the material it animates, and settings that cannot play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "fx/AnimateTiledTextureOnTrail.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "tests/support/TestEngine.h"

namespace {

using json = nlohmann::json;

// Builds a flip-book from a JSON description, advances engine time in exact steps and reads back
// what the renderer's drawn material shows. Make leaves the new object in object_, and Offset,
// renderer and Watch all read through that pointer, so a second Make in the same test points them
// at the newer object. kFrame is one picture at the default 8 a second and spans 8 engine steps
// (0.125 / (1/64) = 8). Both are powers of two, so their sums carry no rounding error and a
// picture changes on the expected step.
constexpr float kFrame = 0.125f, kDt = 1.f / 64;

class FlipBookTest : public TestEngine {
 protected:
  // A sprite renderer with the flip-book; `settings` go on the flip-book.
  AnimateTiledTextureOnTrail& Make(json settings, const char* renderer = "SpriteRenderer") {
    // The settings arrive by value, so adding keys here never reaches the caller. Make({}) passes
    // a null value, which becomes an object with this first assignment.
    settings["type"] = "AnimateTiledTextureOnTrail";
    // 8 frames a second and frames of 1/64 s keep every wait exact.
    if (!settings.contains("_framesPerSecond")) settings["_framesPerSecond"] = 8;
    json spec = {{"name", "Sparkle"},
                 {"components", json::array({{{"type", renderer}, {"material", "sparkle"}}, settings})}};
    object_ = SceneLoader::InstantiateJson(spec, nullptr, "test");
    return *object_->GetComponent<AnimateTiledTextureOnTrail>();
  }
  Renderer& renderer() { return *object_->GetComponent<Renderer>(); }
  Vec2 Offset() { return renderer().drawnMaterial()->mainTextureOffset; }
  void Step(float seconds) { RunFor(seconds, kDt); }
  // The offsets shown, one per frame of the flip-book.
  std::vector<Vec2> Watch(int frames) {
    // The first picture is read before any time passes, because the flip-book shows it as soon as
    // the object is built. Watch(4) therefore advances only 3 * 0.125 = 0.375 s and returns with
    // the fourth picture still on show.
    std::vector<Vec2> seen{Offset()};
    for (int i = 1; i < frames; ++i) {
      Step(kFrame);
      seen.push_back(Offset());
    }
    return seen;
  }
  GameObject* object_ = nullptr;
};

void ExpectOffsets(const std::vector<Vec2>& seen, const std::vector<Vec2>& expected) {
  // A fatal check ends only this helper, not the calling test, but it keeps the loop from indexing
  // past the shorter list.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    // The tolerance is for grids such as 3 by 3, whose thirds have no exact float value.
    EXPECT_NEAR(seen[i].x, expected[i].x, 1e-5);
    EXPECT_NEAR(seen[i].y, expected[i].y, 1e-5);
  }
}

// v runs upwards in texture coordinates: y 0.5 is the top half.
const Vec2 kTopLeft{0, 0.5f}, kTopRight{0.5f, 0.5f}, kBottomLeft{0, 0}, kBottomRight{0.5f, 0};

TEST_F(FlipBookTest, TwoByTwoOncePlaysTopLeftTopRightBottomLeftBottomRightThenStopsAndCalls) {
  auto& book = Make({{"_playOnce", true}, {"_enableEvents", true}, {"_disableUponCompletion", true}});
  std::vector<int> calls;
  book.RegisterCallback([&] { calls.push_back(1); });
  book.RegisterCallback([&] { calls.push_back(2); });
  // No columns or rows were given, so this also pins the default grid of two by two: each picture
  // covers 1/2 of the texture each way.
  EXPECT_EQ(renderer().drawnMaterial()->mainTextureScale, (Vec2{0.5f, 0.5f}));
  ExpectOffsets(Watch(4), {kTopLeft, kTopRight, kBottomLeft, kBottomRight});
  EXPECT_TRUE(calls.empty()) << "the last frame is still on show";
  // This step ends the fourth picture's time, 4 * 0.125 = 0.5 s after the start. Only now is the
  // pass over, the callbacks run and the renderer is hidden.
  Step(kFrame);
  EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "in registration order";
  EXPECT_FALSE(book._isPlaying);
  EXPECT_FALSE(renderer().enabled());
  // A further second is eight pictures long, enough for two more passes if the flip-book had not
  // stopped.
  Step(1);
  EXPECT_EQ(calls.size(), 2u) << "one pass only";
  EXPECT_EQ(Offset(), kBottomRight);
}

TEST_F(FlipBookTest, LoopingKeepsGoingAndPlayRestartsAtTheSecondRow) {
  auto& book = Make({});
  // Six pictures on a grid of four show the wrap: the fifth is the top left again, and the sixth
  // leaves the top right on show for the restart below.
  ExpectOffsets(Watch(6), {kTopLeft, kTopRight, kBottomLeft, kBottomRight, kTopLeft, kTopRight});
  EXPECT_TRUE(book._isPlaying);
  book.Play();
  // Play shows the first picture at once, with no frame run in between. _index then reads 3, so it
  // cannot be taken as a count of the pictures shown since the restart.
  EXPECT_EQ(Offset(), kTopLeft);
  EXPECT_EQ(book._index, 3);
}

TEST_F(FlipBookTest, ThreeByThreeRunsRowsFromTheTopDownWithTrimmedFramesCentred) {
  // A 0.02 trim: frames of 1/3 - 0.02 each way, centred 0.01 into their cells.
  Make({{"_columns", 3}, {"_rows", 3}, {"_buffer", {0.02, 0.02}}, {"_playOnce", true}});
  const float c = 0.01f, third = 1 / 3.f;
  std::vector<Vec2> expected;
  // The outer loop goes down the rows and the inner one along the columns. With c added, the first
  // offset is about (0.01, 0.677), the third (0.677, 0.677) and the last (0.677, 0.01).
  for (float y : {2 * third, third, 0.f})
    for (float x : {0.f, third, 2 * third}) expected.push_back({x + c, y + c});
  ExpectOffsets(Watch(9), expected);
  EXPECT_NEAR(renderer().drawnMaterial()->mainTextureScale.x, third - 0.02f, 1e-6);
}

TEST_F(FlipBookTest, SharedMaterialIsAnimatedForAllUnlessAPrivateCopyIsAsked) {
  // Nothing plays here, yet the grid's scale must already be on the material: setting up the scale
  // does not depend on playing.
  Make({{"_playOnEnable", false}});
  EXPECT_EQ(renderer().drawnMaterial(), Material::Shared("sparkle").get());
  EXPECT_EQ(Material::Shared("sparkle")->mainTextureScale, (Vec2{0.5f, 0.5f}));

  // Four columns make the copy's scale 1/4 = 0.25, which tells it apart from the 0.5 the first
  // flip-book put on the shared material. renderer() now means this second object's renderer.
  auto& own = Make({{"_playOnEnable", false}, {"_newMaterialInstance", true}, {"_columns", 4}});
  EXPECT_TRUE(own._hasMaterialInstance);
  Material* copy = own._materialInstance.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(renderer().drawnMaterial(), copy);
  EXPECT_EQ(copy->mainTextureScale, (Vec2{0.25f, 0.5f}));
  EXPECT_EQ(Material::Shared("sparkle")->mainTextureScale, (Vec2{0.5f, 0.5f})) << "the shared one is left alone";

  // A copy of the handle, since `own` itself is freed with its object.
  const Handle<Material> privateCopy = own._materialInstance;
  // Only the component is destroyed. The object and its renderer live on, so the last check can
  // see the renderer go back to the shared material.
  Engine::Get().Destroy(&own);
  Frames(1);
  EXPECT_FALSE(privateCopy) << "the private copy goes with the component";
  EXPECT_EQ(renderer().drawnMaterial(), Material::Shared("sparkle").get());
}

TEST_F(FlipBookTest, ChangeMaterialSwitchesWhatIsAnimated) {
  auto& book = Make({{"_playOnEnable", false}});
  MaterialRef other = Material::Shared("glitter");
  // The second argument asks for a private copy, so the renderer must draw something other than
  // the material handed in.
  book.ChangeMaterial(other, true);
  EXPECT_TRUE(book._hasMaterialInstance);
  EXPECT_NE(renderer().drawnMaterial(), other.get());
  book.Play();
  EXPECT_EQ(book._materialInstance->mainTextureOffset, kTopLeft);
  // The first picture's offset is (0, 0.5), so an offset still at zero proves that playing wrote
  // to the copy alone.
  EXPECT_EQ(other->mainTextureOffset, (Vec2{0, 0}));
  // Without a copy the renderer draws the given material itself, and the grid's scale is written
  // to it straight away, without a Play.
  book.ChangeMaterial(other, false);
  EXPECT_FALSE(book._hasMaterialInstance);
  EXPECT_EQ(renderer().drawnMaterial(), other.get());
  EXPECT_EQ(other->mainTextureScale, (Vec2{0.5f, 0.5f}));
}

TEST_F(FlipBookTest, CallbacksNeedEventsAndCanBeUnregistered) {
  auto& quiet = Make({{"_playOnce", true}});
  // Events are off unless the settings ask for them. A refused registration returns 0 and logs a
  // message.
  EXPECT_EQ(quiet.RegisterCallback([] {}), 0);
  EXPECT_TRUE(Logged("You are attempting to register a callback but the events of this object are not enabled!"));
  quiet.UnRegisterCallback(1);
  EXPECT_TRUE(Logged("You are attempting to un-register a callback but the events of this object are not enabled!"));

  auto& book = Make({{"_playOnce", true}, {"_enableEvents", true}});
  int first = 0, second = 0;
  const int id = book.RegisterCallback([&] { ++first; });
  book.RegisterCallback([&] { ++second; });
  book.UnRegisterCallback(id);
  // Five pictures' time is 0.625 s, safely past the end of the pass at 0.5 s, so a callback that
  // was still registered would have run by now.
  Step(5 * kFrame);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(renderer().enabled()) << "hidden only when asked";
}

TEST_F(FlipBookTest, ACallbackThatPlaysAgainStartsAFreshPass) {
  auto& book = Make({{"_playOnce", true}, {"_enableEvents", true}, {"_disableUponCompletion", true}});
  int passes = 0;
  book.RegisterCallback([&] {
    // Play is called from inside the completion callback, and only after the first pass, as
    // otherwise the passes would never end.
    if (++passes == 1) book.Play();
  });
  Step(4 * kFrame);
  EXPECT_EQ(passes, 1);
  EXPECT_TRUE(book._isPlaying);
  // The completion that ran the callback must not hide the renderer afterwards, although hiding
  // was asked for: a new pass is already under way. The second pass ends without a restart and
  // does hide it.
  EXPECT_TRUE(renderer().enabled());
  Step(4 * kFrame);
  EXPECT_EQ(passes, 2);
  EXPECT_FALSE(renderer().enabled());
}

TEST_F(FlipBookTest, SwitchingOnPlaysFromTheStartAndATrailCanCarryIt) {
  auto& book = Make({}, "TrailRenderer");
  // Two steps on, the bottom left is showing, so the top left seen after switching back on means a
  // restart and not a resumed pass.
  Step(2 * kFrame);
  object_->SetActive(false);
  EXPECT_FALSE(book._isPlaying);
  object_->SetActive(true);
  EXPECT_TRUE(book._isPlaying);
  EXPECT_EQ(Offset(), kTopLeft);
}

TEST_F(FlipBookTest, SettingsThatCannotPlayAreReportedInsteadOfDividingByZero) {
  for (json bad : {json{{"_columns", 0}}, json{{"_framesPerSecond", 0}}, json{{"_rows", -1}}}) {
    SCOPED_TRACE(bad.dump());
    // Each bad setting must produce its own report. Without the clearing, the message from the
    // first case would satisfy the later ones.
    Log::ClearCaptured();
    auto& book = Make(bad);
    EXPECT_FALSE(book._isPlaying);
    EXPECT_TRUE(Logged("needs at least one column and row and a rate above 0"));
    // Time has to pass as well, since a wrong rate or grid could also do harm in the frames after
    // the start.
    RunFor(0.3f);
  }
  // Built directly because Make puts a renderer on every object, and this case needs one without.
  SceneLoader::InstantiateJson({{"name", "Bare"}, {"components", {{{"type", "AnimateTiledTextureOnTrail"}}}}}, nullptr, "t");
  EXPECT_TRUE(Logged("has no renderer to animate"));
  RunFor(0.3f);
}

}  // namespace
