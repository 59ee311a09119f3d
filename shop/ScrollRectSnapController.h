// The shop's carousel, on the scroll view's content object (whose children
// are the items and which carries a grid layout; its parent carries the
// scroll view). The view is one item wide: drags coast on the scroll view's
// inertia, then the row glides until one item sits centred, drawn larger than
// its neighbours. Arrows step one item and dim at the ends; the shop's buy and
// equip buttons follow the centred item. Positions are the content's local
// position along the list axis (x for a row, y for a column).
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Button;
class GridLayoutGroup;
class ScrollRect;

class ScrollRectSnapController : public Component {
  SPINNER_COMPONENT(ScrollRectSnapController)

 public:
  // The view coasts on its own below this speed before it glides to a slot.
  static constexpr float kCoastSpeed = 100;
  // After an arrow press, presses and further arrows wait this long.
  static constexpr float kArrowLockSeconds = 0.4f;

  // Settings (the scene gives them all). Lengths are in the content's local
  // interface units.
  bool horizontalList = false;         // true: one row along x; false: one column along y
  float cellSizeX = 0, cellSizeY = 0;  // one item's cell; the grid's own cell size wins when set
  float spacing = 0;                   // the gap between cells; the grid's own gap wins when set
  float lerpingSpeed = 0;              // fraction (0..1) of the remaining distance glided per frame
  float focusedElementScale = 0;       // scale factor of the centred item
  float unfocusedElementsScale = 0;    // scale factor of every other item; below the focused one
  ObjectRef backwardButton, forwardButton;  // the arrows: each an image and a button
  Handle<Button> buy, equip;           // the shop's buttons; the buy button's child 1 is its price text

  // Working state.
  std::vector<ObjectRef> listOfCharacters;
  std::vector<float> snapPositions;
  int currentCharacter = 0;
  Vec3 newLerpPosition;
  float currentCharCheckTemp = 0;
  bool lerping = false;
  bool holdingRect = false;
  bool buttonPressed = false;

  void ForwardButtonPressed();
  void BackwardButtonPressed();
  void SetCurrentCharacter();
  void SetLerpPositionToClosestSnapPoint();
  void SetButtonActive(GameObject* button);
  void SetButtonInactive(GameObject* button);
  Routine ButtonPressed();

  // The slot index whose window holds `pos`, or -1: the first i with
  // snapPositions[i] - h - 1 < pos <= snapPositions[i] + h.
  int SlotAt(float pos) const;
  // The item centred at a slot, and back: a column lists its items in reverse.
  int ItemOfSlot(int slot) const;
  int SlotOfItem(int item) const;

  void Awake() override;
  void Update() override;

 private:
  int count() const { return static_cast<int>(listOfCharacters.size()); }
  float Position() const;
  void SetPosition(Vec3 position);
  void SetUpGrid(GridLayoutGroup& grid);
  void LayOutSlots();
  void ReadPointer();
  void ScaleAroundCurrent(float pos);
  void Glide();
  void ShowArrows(float pos);
  void ShowShopButtons();
  void SetScale(int item, float scale);
  void StepTo(int item);
  ScrollRect* View() const;
};
