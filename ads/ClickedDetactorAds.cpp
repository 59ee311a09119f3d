/*
 * Looks at the touches once a frame and, when one has just begun on this object's collider, sends
 * the message and plays the sound. Update does the test and Click does the work, so Click can also
 * be called without a touch.
 */
#include "ads/ClickedDetactorAds.h"

#include "platform/core/GameObject.h"
#include "platform/core/SettingCodec.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/world/Camera.h"

SPINNER_REGISTER_COMPONENT(ClickedDetactorAds)

void ClickedDetactorAds::Reflect(TypeBuilder<ClickedDetactorAds>& t) {
  t.Setting("TragetObject", &ClickedDetactorAds::TragetObject)
      .Setting("SendMessageToTraget", &ClickedDetactorAds::SendMessageToTraget)
      .Setting("audio", &ClickedDetactorAds::audio)
      .Op("Click", &ClickedDetactorAds::Click);
}

void ClickedDetactorAds::OnEnable() {
  // Without a collider OverlapPoint could never find this object, so one is added when missing; an
  // existing one is kept.
  if (!gameObject()->GetComponent<BoxCollider2D>()) gameObject()->AddComponent<BoxCollider2D>();
}

bool ClickedDetactorAds::TouchedThisFrame() const {
  if (Input::touchCount() != 1) return false;
  const Touch touch = Input::GetTouch(0);
  // A touch is in the Began phase for a single frame, so a finger held down gives one click, not
  // one per frame.
  if (touch.phase != TouchPhase::Began) return false;
  Camera* camera = Camera::main();
  if (!camera) return false;
  const Vec3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
  BoxCollider2D* hit = Physics2D::OverlapPoint(world.xy());
  return hit && hit->gameObject() == gameObject();
}

void ClickedDetactorAds::Update() {
  if (TouchedThisFrame()) Click();
}

void ClickedDetactorAds::Click() {
  if (GameObject* target = TragetObject.Get()) target->SendMessage(SendMessageToTraget);
  if (AudioSource* sound = audio.Get()) sound->Play();
}
