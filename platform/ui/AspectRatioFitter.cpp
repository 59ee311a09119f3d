#include "platform/ui/AspectRatioFitter.h"

#include "platform/core/GameObject.h"
#include "platform/core/SettingCodec.h"
#include "platform/ui/Interface.h"

SPINNER_REGISTER_COMPONENT(AspectRatioFitter)

void AspectRatioFitter::Reflect(TypeBuilder<AspectRatioFitter>& t) {
  t.Setting("aspectMode", &AspectRatioFitter::aspectMode).Setting("aspectRatio", &AspectRatioFitter::aspectRatio);
}

// The parent's rectangle is known once its canvas is laid out.
void AspectRatioFitter::OnEnable() {
  Interface::Layout(*gameObject());
  Fit();
}

// After this frame's layout, before the one for drawing: a new screen size shows fitted at once.
void AspectRatioFitter::Update() { Fit(); }

void AspectRatioFitter::Fit() {
  GameObject* parent = gameObject()->parent();
  if (aspectMode != AspectMode::EnvelopeParent || !(aspectRatio > 0) || !gameObject()->rect || !parent ||
      !parent->rect)
    return;
  const Rect& area = parent->rect->localRect;
  if (area.w <= 0 || area.h <= 0) return;
  const bool widerThanMe = area.w / area.h > aspectRatio;
  RectTransform& r = *gameObject()->rect;
  r.anchorMin = r.anchorMax = {0.5f, 0.5f};
  r.sizeDelta = widerThanMe ? Vec2{area.w, area.w / aspectRatio} : Vec2{area.h * aspectRatio, area.h};
}
