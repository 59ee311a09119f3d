// The interface's part of the frame. In the interface-events phase it lays
// out every canvas, turns the primary pointer into presses, selection, drags
// of scroll views and clicks, moves coasting scroll views, and tints controls
// by their state. Before drawing it lays out again, so the front end draws
// what Update and the animators left.
//
// Pointer rules: a press goes to the topmost image or text that takes
// pointers (raycastTarget, active, enabled, inside any mask), and from there
// to the nearest control at or above it; it selects that control when it is
// interactable and clears the selection otherwise. The click fires on release
// over the same control. A press that moves more than
// EventSystem::pixelDragThreshold pixels over a scroll view drags the view
// instead and clicks nothing.
#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/ui/InterfaceTree.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

class InterfaceSystem : public EngineSystem {
 public:
  void DispatchInterfaceEvents() override;
  void Draw() override;
  void EndFrame() override { tree_.Clear(); }
  void SceneUnloading() override { tree_.Clear(); }

  // Lays everything out now and lists the nodes (queries from game code).
  InterfaceTree& Refresh();
  // The nodes of the last layout, in draw order; valid until the frame ends.
  const InterfaceTree& tree() const { return tree_; }

 private:
  void PointerDown(Vec2 position, int hit);
  void PointerHeld(Vec2 position);
  Selectable* PointerUp(Vec2 position, Selectable* over);
  void StepScrollViews(float dt);
  void ShowControlStates(float dt);

  InterfaceTree tree_;
  Handle<Selectable> pressed_;   // the control the current press began on
  Handle<Selectable> hovered_;   // the control under the pointer
  Handle<ScrollRect> dragView_;  // the scroll view the current press may drag
  bool dragging_ = false;
  bool pressedIsUnder_ = false;
  Vec2 pressPosition_;
};
