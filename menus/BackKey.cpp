/*
 * Turns a released Escape key into one action: Update calls Back, which walks the active objects
 * of the loaded scenes for the open BackKeyClose drawn on top and closes it, or invokes onBareBack
 * when there is none.
 */
#include "menus/BackKey.h"

#include <climits>

#include "menus/BackKeyClose.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

SPINNER_REGISTER_COMPONENT(BackKey)

namespace {

struct Candidate {
  BackKeyClose* close = nullptr;
  long long layer = LLONG_MIN;  // the canvas's sorting order; world objects lowest
};

// Pre-order, as the objects are drawn; `layer` comes from the outermost canvas.
void Collect(GameObject& object, long long layer, Candidate& best) {
  if (!object.activeSelf()) return;
  // Only the first canvas on the way down sets the layer: under one of order 5, a nested canvas of
  // order 9 still counts as 5.
  if (layer == LLONG_MIN)
    if (const Canvas* canvas = object.GetComponent<Canvas>()) layer = canvas->sortingOrder;
  BackKeyClose* close = object.GetComponent<BackKeyClose>();
  // The >= lets a later object win a tie, and lets a panel outside any canvas, still at LLONG_MIN,
  // beat the empty starting candidate.
  if (close && close->IsOpen() && layer >= best.layer) best = {close, layer};
  for (const auto& child : object.children()) Collect(*child, layer, best);
}

}  // namespace

void BackKey::Reflect(TypeBuilder<BackKey>& t) {
  t.Setting("onBareBack", &BackKey::onBareBack).Op("Back", &BackKey::Back);
}

void BackKey::Update() {
  if (Input::GetKeyUp(KeyCode::Escape)) Back();
}

void BackKey::Back() {
  if (BackKeyClose* top = TopMostOpen()) return top->Close();
  onBareBack.Invoke(gameObject());
}

BackKeyClose* BackKey::TopMostOpen() {
  Candidate best;
  for (Scene* scene : Engine::Get().LoadedScenes())
    for (const auto& root : scene->roots) Collect(*root, LLONG_MIN, best);
  return best.close;
}
