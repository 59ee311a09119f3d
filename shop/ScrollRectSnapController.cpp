/*
 * Drives a shop carousel that snaps one item to the centre. Awake settles cell size and gap, then
 * builds `snapPositions`, the content positions that centre each slot. Every Update reads the
 * pointer, picks the current item from the content's position, scales the items near it, moves any
 * glide on and refreshes the arrows and shop buttons. Arrow presses and slow coasting only set
 * `newLerpPosition` and `lerping`; Glide does the moving. `buttonPressed` locks out arrows and
 * dragging for a moment after an arrow press.
 */
#include "shop/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "shop/ShopCatalogue.h"

SPINNER_REGISTER_COMPONENT(ScrollRectSnapController)

void ScrollRectSnapController::Reflect(TypeBuilder<ScrollRectSnapController>& t) {
  t.Setting("horizontalList", &ScrollRectSnapController::horizontalList)
      .Setting("cellSizeX", &ScrollRectSnapController::cellSizeX)
      .Setting("cellSizeY", &ScrollRectSnapController::cellSizeY)
      .Setting("spacing", &ScrollRectSnapController::spacing)
      .Setting("lerpingSpeed", &ScrollRectSnapController::lerpingSpeed)
      .Setting("focusedElementScale", &ScrollRectSnapController::focusedElementScale)
      .Setting("unfocusedElementsScale", &ScrollRectSnapController::unfocusedElementsScale)
      .Setting("backwardButton", &ScrollRectSnapController::backwardButton)
      .Setting("forwardButton", &ScrollRectSnapController::forwardButton)
      .Setting("buy", &ScrollRectSnapController::buy)
      .Setting("equip", &ScrollRectSnapController::equip)
      .Op("ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed)
      .Op("BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed)
      .Op("SetCurrentCharacter", &ScrollRectSnapController::SetCurrentCharacter)
      .Op("SetLerpPositionToClosestSnapPoint", &ScrollRectSnapController::SetLerpPositionToClosestSnapPoint)
      .Op("SetButtonActive", &ScrollRectSnapController::SetButtonActive)
      .Op("SetButtonInactive", &ScrollRectSnapController::SetButtonInactive)
      .Routine("ButtonPressed", &ScrollRectSnapController::ButtonPressed);
}

// --- Set-up ---

void ScrollRectSnapController::Awake() {
  buttonPressed = false;
  currentCharacter = 0;
  lerping = false;
  // Must come before the sizes below are used, since the grid may replace `cellSizeX`, `cellSizeY`
  // and `spacing`.
  if (GridLayoutGroup* grid = gameObject()->GetComponent<GridLayoutGroup>()) SetUpGrid(*grid);
  else Log::Warning("ScrollRectSnapController: " + gameObject()->Path() + " has no GridLayoutGroup");
  if (GameObject* parent = gameObject()->parent(); parent && parent->rect)
    parent->rect->sizeDelta = {cellSizeX, cellSizeY};
  if (ScrollRect* view = View()) {
    view->horizontal = horizontalList;
    view->vertical = !horizontalList;
  }
  // Half the distance between neighbouring slots: cells of 200 with a gap of 20 give 110. SlotAt
  // uses it as half a window and ScaleAroundCurrent doubles it.
  currentCharCheckTemp = ((horizontalList ? cellSizeX : cellSizeY) + spacing) / 2;
  LayOutSlots();
}

ScrollRect* ScrollRectSnapController::View() const {
  GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponent<ScrollRect>() : nullptr;
}

// The grid's own cell size and gap win when it has them; otherwise it takes ours.
void ScrollRectSnapController::SetUpGrid(GridLayoutGroup& grid) {
  if (grid.cellSize == Vec2{0, 0}) grid.cellSize = {cellSizeX, cellSizeY};
  else cellSizeX = grid.cellSize.x, cellSizeY = grid.cellSize.y;
  const float gridGap = horizontalList ? grid.spacing.x : grid.spacing.y;
  if (grid.spacing == Vec2{0, 0}) grid.spacing = horizontalList ? Vec2{spacing, 0} : Vec2{0, spacing};
  else if (gridGap != 0) spacing = gridGap;
  // One line of cells along the list axis.
  grid.startAxis = horizontalList ? GridLayoutGroup::Axis::Vertical : GridLayoutGroup::Axis::Horizontal;
  grid.constraint = horizontalList ? GridLayoutGroup::Constraint::FixedRowCount
                                   : GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 1;
}

void ScrollRectSnapController::LayOutSlots() {
  snapPositions.clear();
  listOfCharacters.clear();
  for (auto& child : gameObject()->children()) listOfCharacters.emplace_back(child.get());
  const int n = count();
  const float cell = horizontalList ? cellSizeX : cellSizeY;
  // Three cells of 200 with gaps of 20 make 640, and the slots below come out at 220, 0 and -220.
  const float length = n * cell + (n - 1) * spacing;
  if (auto& rect = gameObject()->rect) {
    if (horizontalList) {
      rect->sizeDelta = {length, cellSizeY};
      rect->anchoredPosition.x = length - 2 * spacing;
    } else {
      rect->sizeDelta = {cellSizeX, length};
      rect->anchoredPosition.y = -(length - 2 * spacing);
    }
    RectLayout::PlaceInParent(*gameObject());
  }
  // Slots run symmetrically from +p down to -p.
  float slot = length / 2 - cell / 2;
  for (int i = 0; i < n; ++i, slot -= cell + spacing) snapPositions.push_back(slot);
  for (int i = 0; i < n; ++i) SetScale(i, i == 0 ? focusedElementScale : unfocusedElementsScale);
}

// --- Slots and windows ---

int ScrollRectSnapController::SlotAt(float pos) const {
  // Each window reaches one unit further down than half a pitch, so rounding leaves no gap between
  // windows. With slots at 220 and 0 and a half pitch of 110, position 109.5 lies in both and the
  // earlier slot wins. Positions beyond the end windows give -1, and callers then keep the current
  // item.
  const float h = currentCharCheckTemp;
  for (int i = 0; i < static_cast<int>(snapPositions.size()); ++i)
    if (snapPositions[i] - h - 1 < pos && pos <= snapPositions[i] + h) return i;
  return -1;
}

int ScrollRectSnapController::ItemOfSlot(int slot) const {
  // Slots are ordered by falling position. In a row item 0 is slot 0; in a column the order is
  // mirrored, so with three items slot 0 holds item 2.
  return horizontalList ? slot : static_cast<int>(snapPositions.size()) - 1 - slot;
}

// The mapping is its own inverse, in a row and in a column alike, so one formula serves both ways.
int ScrollRectSnapController::SlotOfItem(int item) const { return ItemOfSlot(item); }

void ScrollRectSnapController::SetCurrentCharacter() {
  const int slot = SlotAt(Position());
  if (slot >= 0) currentCharacter = ItemOfSlot(slot);
}

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
  const int slot = SlotAt(Position());
  if (slot < 0) return;
  currentCharacter = ItemOfSlot(slot);
  const float at = snapPositions[slot];
  newLerpPosition = horizontalList ? Vec3{at, 0, 0} : Vec3{0, at, 0};
  lerping = true;
}

float ScrollRectSnapController::Position() const {
  const Vec3& p = gameObject()->transform.localPosition;
  return horizontalList ? p.x : p.y;
}

void ScrollRectSnapController::SetPosition(Vec3 position) {
  gameObject()->transform.localPosition = position;
  if (gameObject()->rect) RectLayout::PlaceInParent(*gameObject());
}

void ScrollRectSnapController::SetScale(int item, float scale) {
  if (item < 0 || item >= count()) return;
  if (GameObject* object = listOfCharacters[item].Get()) object->transform.localScale = {scale, scale, 1};
}

// --- Every frame ---

void ScrollRectSnapController::Update() {
  // The empty case must stop here: ShowArrows reads the front and back of `snapPositions`.
  if (count() == 0) return;
  ReadPointer();
  ScrollRect* view = View();
  const float speed = view ? std::abs(horizontalList ? view->velocity.x : view->velocity.y) : 0;
  // Snapping waits until the content is released and nearly still, so it does not fight a drag or
  // a fling. At rest this runs every frame, and Glide lands again at once. During a glide the
  // current item follows the position instead.
  if (!lerping && !holdingRect && speed < kCoastSpeed) SetLerpPositionToClosestSnapPoint();
  else SetCurrentCharacter();
  ScaleAroundCurrent(Position());
  Glide();
  ShowArrows(Position());
  ShowShopButtons();
}

void ScrollRectSnapController::ReadPointer() {
  // Ignored while the arrow lock is on; otherwise the press on the arrow would overwrite the
  // target StepTo has just set.
  if ((Input::GetMouseButtonDown(0) || Input::GetMouseButton(0)) && !buttonPressed) {
    holdingRect = true;
    SetCurrentCharacter();
    // Aiming at the present position makes a running glide end where the content is grabbed.
    newLerpPosition = gameObject()->transform.localPosition;
  }
  if (Input::GetMouseButtonUp(0)) holdingRect = false;
}

// The centred item and its neighbours shrink from F to U over one slot's distance.
void ScrollRectSnapController::ScaleAroundCurrent(float pos) {
  const float focused = focusedElementScale, unfocused = unfocusedElementsScale;
  const float reach = 2 * currentCharCheckTemp;
  if (reach <= 0) return;
  for (int item = currentCharacter - 1; item <= currentCharacter + 1; ++item) {
    if (item < 0 || item >= count()) continue;
    const float d = std::abs(snapPositions[SlotOfItem(item)] - pos);
    // Linear in the distance: with F 1, U 0.7 and a reach of 220, an item 0 away gets 1, one 110
    // away gets 0.85, and one 220 away gets 0.7. The max holds anything further out at U.
    SetScale(item, std::max(std::abs(d * (focused - unfocused) / reach - focused), unfocused));
  }
}

void ScrollRectSnapController::Glide() {
  if (!lerping) return;
  const Vec3 from = gameObject()->transform.localPosition;
  // `lerpingSpeed` is the share of the remaining distance covered per frame, so the glide slows as
  // it nears the target. It would only creep closer, hence the jump to the exact position once
  // less than one unit remains.
  const Vec3 to = Lerp(from, newLerpPosition, Clamp01(lerpingSpeed));
  if ((newLerpPosition - to).Length() >= 1) {
    SetPosition(to);
    return;
  }
  SetPosition(newLerpPosition);
  // Leftover velocity would carry the content off the slot it has just reached.
  if (ScrollRect* view = View()) view->velocity = {};
  lerping = false;
  // ScaleAroundCurrent touches only the current item and its neighbours, so items passed quickly
  // may still be partly enlarged; this resets them.
  for (int i = 0; i < count(); ++i)
    if (i != currentCharacter) SetScale(i, unfocusedElementsScale);
}

void ScrollRectSnapController::ShowArrows(float pos) {
  const bool pastLast = pos > snapPositions.back() + spacing / 2;
  const bool beforeFirst = pos < snapPositions.front() - spacing / 2;
  // "Last" and "first" here mean slots, not items. In a column the item order is mirrored, so the
  // forward arrow leads towards the first slot.
  GameObject* towardsLast = horizontalList ? forwardButton.Get() : backwardButton.Get();
  GameObject* towardsFirst = horizontalList ? backwardButton.Get() : forwardButton.Get();
  pastLast ? SetButtonActive(towardsLast) : SetButtonInactive(towardsLast);
  beforeFirst ? SetButtonActive(towardsFirst) : SetButtonInactive(towardsFirst);
}

void ScrollRectSnapController::ShowShopButtons() {
  const auto& items = GlobalVariables::shopItems;
  // Children and shop items are matched by index; a child without a shop item leaves the buttons
  // as they were.
  if (currentCharacter < 0 || currentCharacter >= static_cast<int>(items.size())) return;
  GameObject* buyObject = buy ? buy->gameObject() : nullptr;
  GameObject* equipObject = equip ? equip->gameObject() : nullptr;
  const int status = items[currentCharacter].status;
  if (status != ShopCatalogue::kLocked) {
    // The two buttons are swapped only when buy is in the wrong state, so SetActive is not called
    // every frame.
    if (buyObject && buyObject->activeSelf()) {
      buyObject->SetActive(false);
      if (equipObject) equipObject->SetActive(true);
    }
    if (equip && status == ShopCatalogue::kEquipped) equip->SetInteractable(false);
    if (equip && status == ShopCatalogue::kOwned) equip->SetInteractable(true);
    return;
  }
  if (buyObject && !buyObject->activeSelf()) {
    buyObject->SetActive(true);
    if (equipObject) equipObject->SetActive(false);
  }
  // The price label is expected to be the second child of the buy button.
  GameObject* priceObject = buyObject ? buyObject->GetChild(1) : nullptr;
  if (Text* price = priceObject ? priceObject->GetComponent<Text>() : nullptr)
    price->SetText(std::to_string(items[currentCharacter].price));
}

// --- Arrows ---

void ScrollRectSnapController::SetButtonActive(GameObject* button) {
  if (!button) return;
  if (Image* image = button->GetComponent<Image>()) image->color = {1, 1, 1, 1};
  if (Button* control = button->GetComponent<Button>()) control->SetInteractable(true);
}

void ScrollRectSnapController::SetButtonInactive(GameObject* button) {
  if (!button) return;
  if (Image* image = button->GetComponent<Image>()) image->color = {1, 1, 1, 0.3f};
  if (Button* control = button->GetComponent<Button>()) control->SetInteractable(false);
}

// `item` must be a valid index, which both callers check. The target keeps the content's present
// coordinate on the other axis.
void ScrollRectSnapController::StepTo(int item) {
  buttonPressed = true;
  currentCharacter = item;
  const Vec3 p = gameObject()->transform.localPosition;
  const float at = snapPositions[SlotOfItem(item)];
  newLerpPosition = horizontalList ? Vec3{at, p.y, 0} : Vec3{p.x, at, 0};
  lerping = true;
  // Started by name, so the text must match the Routine entry in Reflect.
  StartCoroutine("ButtonPressed");
}

void ScrollRectSnapController::ForwardButtonPressed() {
  // Compares with the last index, so an empty or one-item list never steps.
  if (currentCharacter >= count() - 1 || buttonPressed) return;
  StepTo(currentCharacter + 1);
}

void ScrollRectSnapController::BackwardButtonPressed() {
  if (currentCharacter < 1 || buttonPressed) return;
  StepTo(currentCharacter - 1);
}

// Releases the lock after a fixed time, whether or not the glide has landed.
Routine ScrollRectSnapController::ButtonPressed() {
  co_await WaitForSeconds{kArrowLockSeconds};
  buttonPressed = false;
}
