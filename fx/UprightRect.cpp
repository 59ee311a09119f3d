/*
 * Switches an interface object between the scene's layout and a set of overrides as the screen
 * becomes upright or stops being so. Awake copies the scene's rect and scale; OnEnable and Update
 * both call Follow, which calls Apply when the orientation differs from the one last applied.
 * Apply takes each value from the override or from the copy, so turning back brings the scene's
 * layout again.
 */
#include "fx/UprightRect.h"

#include "fx/MultiRez.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/SettingCodec.h"

SPINNER_REGISTER_COMPONENT(UprightRect)

void UprightRect::Reflect(TypeBuilder<UprightRect>& t) {
  t.Setting("anchor", &UprightRect::anchor)
      .Setting("anchorMin", &UprightRect::anchorMin)
      .Setting("anchorMax", &UprightRect::anchorMax)
      .Setting("pivot", &UprightRect::pivot)
      .Setting("pos", &UprightRect::pos)
      .Setting("size", &UprightRect::size)
      .Setting("scale", &UprightRect::scale);
}

// Remembered once; laid out when enabled, which follows at once for an
// object that is on (a disabled UprightRect leaves the scene's layout alone).
void UprightRect::Awake() {
  if (gameObject()->rect) scene_ = *gameObject()->rect;
  else Log::Warning("UprightRect: " + gameObject()->Path() + " is no interface object; nothing to lay out");
  sceneScale_ = gameObject()->transform.localScale.xy();
}

void UprightRect::OnEnable() { Follow(); }
void UprightRect::Update() { Follow(); }

void UprightRect::Follow() {
  // Without a rect Awake made no copy; stopping here lets Apply use both unchecked.
  if (!scene_) return;
  const bool upright = MultiRez::IsUpright(Screen::width, Screen::height);
  // The rect is written when the orientation flips and not in between, so changes other code makes
  // to it last until the next flip.
  if (uprightShown_ == upright) return;
  uprightShown_ = upright;
  Apply(upright);
}

void UprightRect::Apply(bool upright) {
  RectTransform& r = *gameObject()->rect;
  const RectTransform& s = *scene_;
  // The closest setting wins: anchorMin, then anchor, then the scene's value. With anchor alone,
  // both corners land on the same point.
  r.anchorMin = upright ? anchorMin.value_or(anchor.value_or(s.anchorMin)) : s.anchorMin;
  r.anchorMax = upright ? anchorMax.value_or(anchor.value_or(s.anchorMax)) : s.anchorMax;
  r.pivot = upright ? pivot.value_or(s.pivot) : s.pivot;
  r.anchoredPosition = upright ? pos.value_or(s.anchoredPosition) : s.anchoredPosition;
  r.sizeDelta = upright ? size.value_or(s.sizeDelta) : s.sizeDelta;
  const Vec2 shownScale = upright ? scale.value_or(sceneScale_) : sceneScale_;
  gameObject()->transform.localScale.x = shownScale.x;
  gameObject()->transform.localScale.y = shownScale.y;
  // The anchored position wins over the transform's at the next layout.
  gameObject()->transform.localPosition.x = r.laidOutLocalPosition.x;
  gameObject()->transform.localPosition.y = r.laidOutLocalPosition.y;
}
