// A burst of sparks: each spark flies out from the middle, the directions
// spread round the whole circle, they fade and are switched off at the end;
// it runs while the game is paused, stands still (only fading) with reduced
// motion, and a burst cut short by its panel closing is not seen again.
#include "fx/SparkBurst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/device/ReducedMotion.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEngine.h"

namespace {

using json = nlohmann::json;
constexpr int kSparks = 8;
constexpr float kFrame = 1.0f / 60;

class SparkBurstTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    scene();
    json spec = {{"name", "Sparks"},
                 {"components", {{{"type", "SparkBurst"}, {"duration", 0.6}, {"reach", {100, 100}}, {"spin", {90, 90}}}}}};
    for (int i = 0; i < kSparks; ++i)
      spec["children"].push_back({{"name", "Spark" + std::to_string(i)}, {"components", {{{"type", "Image"}}}}});
    object_ = SceneLoader::InstantiateJson(spec, nullptr, "test");
    burst_ = object_->GetComponent<SparkBurst>();
  }
  void TearDown() override {
    ReducedMotion::SetChoice(std::nullopt);
    TestEngine::TearDown();
  }

  struct Seen {
    Vec2 at;
    float alpha = 0, turn = 0;
    bool on = false;
  };
  std::vector<Seen> Sparks() const {
    std::vector<Seen> seen;
    for (auto& spark : object_->children())
      seen.push_back({spark->transform.localPosition.xy(), spark->GetComponent<Image>()->color.a,
                      spark->transform.localEulerAngles.z, spark->activeSelf()});
    return seen;
  }
  static float Reach(const Seen& s) { return std::hypot(s.at.x, s.at.y); }

  GameObject* object_ = nullptr;
  SparkBurst* burst_ = nullptr;
};

TEST_F(SparkBurstTest, SparksFlyOutAllRoundFadeAndAreGoneAtTheEnd) {
  Time::timeScale = 0;  // a paused game sees it too
  for (const Seen& s : Sparks()) EXPECT_FALSE(s.on) << "nothing before a burst";
  EXPECT_EQ(object_->SendMessage("Burst"), 1) << "the message the shop sends";

  RunFor(0.2f, kFrame);
  const std::vector<Seen> early = Sparks();
  RunFor(0.2f, kFrame);
  const std::vector<Seen> late = Sparks();
  std::vector<float> angles;
  for (int i = 0; i < kSparks; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(late[i].on);
    EXPECT_GT(Reach(early[i]), 10);
    EXPECT_GT(Reach(late[i]), Reach(early[i])) << "still flying out";
    EXPECT_LE(Reach(late[i]), 100 + 1e-3f);
    EXPECT_LT(late[i].alpha, early[i].alpha) << "fading";
    EXPECT_GT(late[i].alpha, 0);
    angles.push_back(std::atan2(late[i].at.y, late[i].at.x));
  }
  // No side of the circle is left empty: the widest gap between neighbours
  // stays well under a half turn.
  std::sort(angles.begin(), angles.end());
  float widest = angles.front() + 2 * kPi - angles.back();
  for (size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
  EXPECT_LT(widest, 2 * kPi / kSparks * 1.7f);

  RunFor(0.25f, kFrame);
  EXPECT_FALSE(burst_->IsBursting());
  for (const Seen& s : Sparks()) EXPECT_FALSE(s.on) << "switched off when the burst is over";
}

TEST_F(SparkBurstTest, WithReducedMotionTheSparksStandStillAndOnlyFade) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    ReducedMotion::SetChoice(reduced);
    burst_->Burst();
    RunFor(0.2f, kFrame);
    const std::vector<Seen> early = Sparks();
    RunFor(0.2f, kFrame);
    const std::vector<Seen> late = Sparks();
    for (int i = 0; i < kSparks; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(late[i].at == early[i].at, reduced);
      EXPECT_EQ(late[i].turn == early[i].turn, reduced);
      EXPECT_GT(Reach(late[i]), 10) << "spread out either way";
      EXPECT_LT(late[i].alpha, early[i].alpha);
    }
    RunFor(0.3f, kFrame);
  }
}

TEST_F(SparkBurstTest, ABurstCutShortByItsPanelClosingIsNotSeenAgain) {
  burst_->Burst();
  RunFor(0.1f, kFrame);
  object_->SetActive(false);
  RunFor(1, kFrame);
  object_->SetActive(true);
  Frames(1, kFrame);
  for (const Seen& s : Sparks()) EXPECT_FALSE(s.on);

  burst_->Burst();  // and the next one plays whole
  Frames(2, kFrame);
  for (const Seen& s : Sparks()) EXPECT_TRUE(s.on);
}

}  // namespace
