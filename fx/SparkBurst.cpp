/*
 * Throws an object's children outwards and fades them. Awake collects the children as sparks;
 * Burst draws a direction, distance, turning speed and size for each and sets elapsed_ to 0.
 * Update then advances that clock and lets Pose work out each spark's place, scale and alpha from
 * the progress, until End hides them. While elapsed_ is below 0 no burst runs and Update returns
 * at once.
 */
#include "fx/SparkBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SettingCodec.h"
#include "platform/core/Time.h"
#include "platform/device/ReducedMotion.h"
#include "platform/ui/Graphic.h"

SPINNER_REGISTER_COMPONENT(SparkBurst)

namespace {

constexpr float kSwellPart = 0.2f;  // of the burst: a spark grows to its largest
constexpr float kFadeFrom = 0.35f;  // of the burst: then it fades out to the end
constexpr float kStillReach = 0.6f;  // with reduced motion a spark stands this far out

// Quick at first and slowing towards the end: half the time already covers 0.75 of the way.
float EaseOut(float p) { return 1 - (1 - p) * (1 - p); }

void SetAlpha(GameObject& object, float alpha) {
  for (auto& c : object.components())
    if (auto* graphic = dynamic_cast<Graphic*>(c.get())) {
      Color color = graphic->GetColor();
      color.a = alpha;
      graphic->SetColor(color);
    }
}

}  // namespace

void SparkBurst::Reflect(TypeBuilder<SparkBurst>& t) {
  t.Setting("duration", &SparkBurst::duration)
      .Setting("reach", &SparkBurst::reach)
      .Setting("spin", &SparkBurst::spin)
      .Setting("largest", &SparkBurst::largest)
      .Op("Burst", &SparkBurst::Burst);
}

// The sparks rest switched off until a burst.
void SparkBurst::Awake() {
  for (auto& child : gameObject()->children()) {
    sparks_.push_back({Handle<GameObject>(child.get()), {}, 0, 0, 1});
    child->SetActive(false);
  }
}

void SparkBurst::Burst() {
  const int count = static_cast<int>(sparks_.size());
  if (count == 0 || duration <= 0) return;
  const float step = 2 * kPi / float(count);
  const float turn = Random::Range(0.f, step);  // each burst sits a little differently
  for (int i = 0; i < count; ++i) {
    Spark& s = sparks_[size_t(i)];
    // A jitter of at most 0.3 of a step either way keeps neighbours at least 0.4 of a step apart:
    // with 8 sparks, 18 of the 45 degrees.
    const float angle = turn + step * (float(i) + Random::Range(-0.3f, 0.3f));
    s.direction = {std::cos(angle), std::sin(angle)};
    s.reach = Random::Range(reach.min, reach.max);
    s.spin = Random::Range(spin.min, spin.max);
    s.largest = Random::Range(largest.min, largest.max);
    if (GameObject* o = s.object.Get()) {
      o->transform.localEulerAngles.z = Random::Range(0.f, 90.f);
      o->SetActive(true);
    }
  }
  elapsed_ = 0;
  // Posed at once, so that no spark shows for a moment where an earlier burst left it; a dt of 0
  // adds no turn.
  for (Spark& s : sparks_) Pose(s, 0, 0);
}

void SparkBurst::Update() {
  if (elapsed_ < 0) return;
  const float dt = Time::unscaledDeltaTime;
  elapsed_ += dt;
  if (elapsed_ >= duration) return End();
  const float progress = elapsed_ / duration;
  for (Spark& s : sparks_) Pose(s, progress, dt);
}

// A burst cut short by the panel closing is not taken up again when it opens.
void SparkBurst::OnDisable() {
  // Set to the end and not to -1, so that the first Update after switching on goes through End and
  // hides the sparks.
  if (elapsed_ >= 0) elapsed_ = duration;
}

void SparkBurst::Pose(Spark& spark, float progress, float dt) const {
  GameObject* o = spark.object.Get();
  if (!o) return;
  const bool still = ReducedMotion::on();
  const float out = spark.reach * (still ? kStillReach : EaseOut(progress));
  const Vec2 at{spark.direction.x * out, spark.direction.y * out};
  if (o->rect) o->rect->anchoredPosition = at;
  else o->transform.localPosition = {at.x, at.y, o->transform.localPosition.z};
  const float grown = still ? 1 : std::min(1.f, progress / kSwellPart);
  // A spark starts at 0.3 of its largest scale and has swollen fully at a progress of 0.2, while
  // the last factor slowly shrinks it: 0.92 of the largest at that point, 0.6 at the very end.
  const float scale = spark.largest * (0.3f + 0.7f * grown) * (1 - 0.4f * progress);
  o->transform.localScale = {scale, scale, 1};
  if (!still) o->transform.localEulerAngles.z += spark.spin * dt;
  // Full until 0.35 of the burst, then falling evenly: 0.5 at a progress of 0.675.
  const float alpha = progress <= kFadeFrom ? 1 : 1 - (progress - kFadeFrom) / (1 - kFadeFrom);
  SetAlpha(*o, std::clamp(alpha, 0.f, 1.f));
}

void SparkBurst::End() {
  elapsed_ = -1;
  for (Spark& s : sparks_)
    if (GameObject* o = s.object.Get()) o->SetActive(false);
}
