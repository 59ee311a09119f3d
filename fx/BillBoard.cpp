#include "fx/BillBoard.h"

#include "platform/core/GameObject.h"
#include "platform/world/Camera.h"

SPINNER_REGISTER_COMPONENT(BillBoard)

void BillBoard::Reflect(TypeBuilder<BillBoard>&) {}

void BillBoard::Update() {
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vec3 eye = camera->gameObject()->transform.localEulerAngles;
  GameObject* parent = gameObject()->parent();
  // The world turn about z is what the 2D world shows; the local angle is
  // what is left of it after the parents' turns.
  const float parentTurn = parent ? parent->WorldRotationZ() : 0;
  gameObject()->transform.localEulerAngles = {eye.x, eye.y, camera->rotation() - parentTurn};
}
