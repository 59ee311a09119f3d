/*
 * Fits an interface object to its children along one axis and lines them up. The request only
 * starts a routine; LayOut does the work at the end of the frame, taking child 0's extent as the
 * size for all the children.
 */
#include "shop/DynamicContentSize.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"
#include "platform/ui/Interface.h"

SPINNER_REGISTER_COMPONENT(DynamicContentSize)

void DynamicContentSize::Reflect(TypeBuilder<DynamicContentSize>& t) {
  t.Setting("isVertical", &DynamicContentSize::isVertical)
      .Setting("itemSpacing", &DynamicContentSize::itemSpacing)
      .Setting("itemSize", &DynamicContentSize::itemSize)
      .Op("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern);
}

void DynamicContentSize::SetSizeAndChildern() { StartCoroutine(LayOutAtEndOfFrame(), "LayOutAtEndOfFrame"); }

Routine DynamicContentSize::LayOutAtEndOfFrame() {
  co_await EndOfFrame{};
  LayOut();
}

// Child 0's laid-out extent along the axis (its size setting off a canvas).
float DynamicContentSize::ExtentOfFirstChild() {
  GameObject* first = gameObject()->GetChild(0);
  first->transform.localScale = {1, 1, 1};
  if (!first->rect) first->rect.emplace();
  if (Interface::Layout(*first)) return isVertical ? first->rect->localRect.h : first->rect->localRect.w;
  return isVertical ? first->rect->sizeDelta.y : first->rect->sizeDelta.x;
}

void DynamicContentSize::LayOut() {
  GameObject& self = *gameObject();
  const int n = static_cast<int>(self.childCount());
  if (n == 0) return;
  if (!self.rect) {
    Log::Warning("DynamicContentSize: " + self.Path() + " is not an interface object");
    return;
  }
  Vec2& size = self.rect->sizeDelta;
  const float across = isVertical ? size.x : size.y;
  // The length is set to 1 before child 0 is measured, so a length left by an earlier call cannot
  // feed into the measurement.
  size = isVertical ? Vec2{across, 1} : Vec2{1, across};
  itemSize = ExtentOfFirstChild();
  const float length = (n + 1) * itemSpacing + n * itemSize;
  size = isVertical ? Vec2{across, length} : Vec2{length, across};

  // The first child's centre, measured from the middle. Three children of 50 with gaps of 10 give
  // a length of 190 and centres at 60, 0 and -60.
  float at = length / 2 - itemSpacing - itemSize / 2;
  for (auto& child : self.children()) {
    child->transform.localScale = {1, 1, 1};
    if (!child->rect) child->rect.emplace();
    child->rect->sizeDelta = isVertical ? Vec2{across, itemSize} : Vec2{itemSize, across};
    child->transform.localPosition = isVertical ? Vec3{0, at, 0} : Vec3{at, 0, 0};
    at -= itemSpacing + itemSize;
  }
}
