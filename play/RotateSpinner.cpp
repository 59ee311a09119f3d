// Set-up and class-wide state of the spinner; the per-frame, per-step,
// scoring and menu sides live in the RotateSpinner*.cpp files beside this one.
#include "play/RotateSpinner.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/core/SettingCodec.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/Shop.h"

SPINNER_REGISTER_COMPONENT(RotateSpinner)
SPINNER_GLOBAL(canRotate, "canRotate", RotateSpinner::canRotate)
SPINNER_GLOBAL(levelNo, "levelNo", RotateSpinner::levelNo)
SPINNER_GLOBAL(targetScore, "targetScore", RotateSpinner::targetScore)

void RotateSpinner::Reflect(TypeBuilder<RotateSpinner>& t) {
  // The quoted names are the keys under which a scene gives these values, so a rename here must go
  // together with the scenes; a setting the scene leaves out keeps its default from the header.
  t.Setting("powerFactor", &RotateSpinner::powerFactor)
      .Setting("maxTimeInterval", &RotateSpinner::maxTimeInterval)
      .Setting("velocityLimit", &RotateSpinner::velocityLimit)
      .Setting("ButtonEnd", &RotateSpinner::ButtonEnd)
      .Setting("ButtonPause", &RotateSpinner::ButtonPause)
      .Setting("ButtonShop", &RotateSpinner::ButtonShop)
      .Setting("audiosource", &RotateSpinner::audiosource)
      .Setting("keyFlickPower", &RotateSpinner::keyFlickPower)
      .Setting("keyFullPowerSeconds", &RotateSpinner::keyFullPowerSeconds)
      .Setting("timerInSeconds", &RotateSpinner::timerInSeconds)
      .Setting("scoreLimitMin", &RotateSpinner::scoreLimitMin)
      .Setting("scoreLimitMax", &RotateSpinner::scoreLimitMax)
      .Setting("coinsLimitMin", &RotateSpinner::coinsLimitMin)
      .Setting("coinsLimitMax", &RotateSpinner::coinsLimitMax)
      .Setting("highscoreColor", &RotateSpinner::highscoreColor)
      .Setting("scoreText", &RotateSpinner::scoreText)
      .Setting("coinsText", &RotateSpinner::coinsText)
      .Setting("timerText", &RotateSpinner::timerText)
      .Setting("hiScoreText", &RotateSpinner::hiScoreText)
      .Setting("HeaderHigh", &RotateSpinner::HeaderHigh)
      .Setting("levelText", &RotateSpinner::levelText)
      .Setting("statusCheck", &RotateSpinner::statusCheck)
      .Setting("coinsAnimation", &RotateSpinner::coinsAnimation)
      .Setting("coinsDestinationTarget", &RotateSpinner::coinsDestinationTarget)
      .Setting("adCaller", &RotateSpinner::adCaller)
      .Setting("pausePopupForApplicationPause", &RotateSpinner::pausePopupForApplicationPause);
  // Some of these are started by name: Update starts "StartCountingPoints", OnPress stops and
  // starts "CheckDifference", and BackToMenu invokes "LoadMainSceneWithDelay". Rename an entry and
  // those strings must follow.
  t.Routine("CheckDifference", &RotateSpinner::CheckDifference)
      .Op("StopBoost", &RotateSpinner::StopBoost)
      .Routine("StartCountingPoints", &RotateSpinner::StartCountingPoints)
      .Routine("MoveCoinsAnimationHolder", &RotateSpinner::MoveCoinsAnimationHolder)
      .Op("PlusAnimationAndSetText", &RotateSpinner::PlusAnimationAndSetText)
      .Op("AddScore", &RotateSpinner::AddScore)
      .Op("ButtonEndClicked", &RotateSpinner::ButtonEndClicked)
      .Op("ButtonTryAgainClicked", &RotateSpinner::ButtonTryAgainClicked)
      .Op("AdCallerD", &RotateSpinner::AdCallerD)
      .Op("PauseGame", &RotateSpinner::PauseGame)
      .Op("ResumeGame", &RotateSpinner::ResumeGame)
      .Op("OpenMenu", &RotateSpinner::OpenMenu)
      .Op("CloseMenu", &RotateSpinner::CloseMenu)
      .Op("BackToMenu", &RotateSpinner::BackToMenu)
      .Op("LoadGameplaySceneWithDelay", &RotateSpinner::LoadGameplaySceneWithDelay)
      .Op("LoadMainSceneWithDelay", &RotateSpinner::LoadMainSceneWithDelay);
}

RotateSpinner* RotateSpinner::Instance() {
  // When the search finds no spinner the handle stays empty, so the next call searches again and
  // callers must expect null.
  if (!instance) instance.Reset(FindObjectOfType<RotateSpinner>());
  return instance.Get();
}

void RotateSpinner::Start() {
  // LevelLabel reads levelNo once, in its first Update, so the stored level has to be in place by
  // the end of Start.
  LoadProgress();
  SetUpSpinning();
  SetUpScoreTexts();
  SetUpTimedLevel();
  FindShadow();
  PutOnEquippedSkin();
  DrawPayout();
  // The animator is no setting but is reached by path from the coin text's parent; moving or
  // renaming those objects in the scene leaves plusCoinsAnimator empty.
  if (coinsText && coinsText->gameObject()->parent())
    if (GameObject* holder = coinsText->gameObject()->parent()->FindOrLog("+CoinsHolder/AnimationHolder"))
      plusCoinsAnimator.Reset(holder->GetComponent<Animator>());
  // Copied after SetUpTimedLevel, so a length changed there is the one counted down.
  countingTimer = timerInSeconds;
  // Without this object the handle stays empty and SetBlatepartPlaying does nothing.
  if (GameObject* effect = FindObject("blatepart")) blatepart_.Reset(effect->GetComponent<ParticleSystem>());
}

void RotateSpinner::SetUpSpinning() {
  // The flag is class-wide and OpenMenu clears it; left false by the previous scene, it would make
  // Update return before reading any input.
  canRotate = true;
  Input::multiTouchEnabled = false;  // only the primary pointer drives the spinner
  // FixedUpdate returns at once without this body, so sound, torque and effects all depend on it.
  spinnerBody.Reset(gameObject()->GetComponent<Rigidbody2D>());
}

void RotateSpinner::FindShadow() {
  GameObject* parent = gameObject()->parent();
  // The shadow is looked up under the spinner's own parent, beside the spinner.
  imageShadow.Reset(parent ? parent->FindOrLog("ImageShadow") : nullptr);
  // An empty shadowBody is allowed: the physics code tests it before each use, and the spinner
  // then turns alone.
  shadowBody.Reset(imageShadow ? imageShadow->GetComponent<Rigidbody2D>() : nullptr);
}

void RotateSpinner::PutOnEquippedSkin() {
  GameObject* skin = FindObject("Image02");
  Shop* shop = Shop::Instance();
  // With no shop or no image object, the skin stays as the scene has it.
  if (shop && skin) shop->SetEquippedItem(skin->GetComponent<Image>());
}

// Only the flag changes; the body keeps its speed. Until the next press sets it again, Update
// starts no counting and FollowSpeedWithEffects does not bring up the end button.
void RotateSpinner::StopBoost() { startRotate = false; }
