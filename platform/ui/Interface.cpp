/*
 * Answers questions about points and rectangles on the interface. Point queries go through
 * FreshTree, which refreshes the system's tree before it is searched. Layout works without that
 * tree: it finds the object's canvas root and lays out that canvas alone at the current screen
 * size.
 */
#include "platform/ui/Interface.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectLayout.h"

namespace {
InterfaceTree& FreshTree() {
  if (auto* system = Engine::Get().GetSystem<InterfaceSystem>()) return system->Refresh();
  static InterfaceTree none;  // only when the interface system is not linked in
  return none;
}
}  // namespace

namespace Interface {

GameObject* HitTest(Vec2 screenPos) {
  InterfaceTree& tree = FreshTree();
  const int hit = tree.HitTest(screenPos);
  // A negative index means no hit and must be caught before nodes() is indexed.
  return hit < 0 ? nullptr : tree.nodes()[hit].object;
}

Selectable* ControlAt(Vec2 screenPos) {
  InterfaceTree& tree = FreshTree();
  return tree.ControlOf(tree.HitTest(screenPos));
}

bool IsPointerOverControl() { return ControlAt(Input::mousePosition()) != nullptr; }
bool IsPointerOverInterface() { return HitTest(Input::mousePosition()) != nullptr; }

bool Layout(GameObject& object) {
  GameObject* root = RectLayout::CanvasRootOf(object);
  if (!root) return false;
  InterfaceTree::LayoutCanvas(*root, {static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
  return true;
}

std::array<Vec2, 4> GetWorldCorners(GameObject& object) {
  // Layout has to run before screenRect is read; an object without a rectangle also gives zeros.
  if (!Layout(object) || !object.rect) return {};
  const Rect& r = object.rect->screenRect;
  return {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x + r.w, r.y}};
}

}  // namespace Interface
