// The spinner of the play scene: pointer input becomes torque on its rigid
// body (and on the shadow's, which turns in lockstep), the sampled angle
// becomes points and coins, the timed mode counts down its levels, and the
// play scene's buttons pause, open menus and leave through it.
//
// The class is one component, as the scene sees it; its code is split by
// concern: RotateSpinner.cpp (set-up, class-wide state), RotateSpinnerInput.cpp,
// RotateSpinnerKeys.cpp, RotateSpinnerPhysics.cpp, RotateSpinnerScore.cpp,
// RotateSpinnerMenus.cpp.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/StaticReset.h"

class Animator;
class AudioSource;
class ParticleSystem;
class Rigidbody2D;
class Text;

class RotateSpinner : public Component {
  SPINNER_COMPONENT(RotateSpinner)

 public:
  // --- Class-wide state (survives scene loads) ---
  SPINNER_CLASS_WIDE(bool, canRotate, true);
  SPINNER_CLASS_WIDE(int, levelNo, 1);
  SPINNER_CLASS_WIDE(int, targetScore, 400);
  SPINNER_CLASS_WIDE(Handle<RotateSpinner>, instance);
  // The way a key flick turns the spinner (+1 counter-clockwise, -1 clockwise):
  // the last one the player chose with the left or right key.
  SPINNER_CLASS_WIDE(int, keyDirection, -1);
  // The scene's spinner: the remembered one, else the first found (remembered).
  static RotateSpinner* Instance();

  // --- Settings: spinning ---
  float powerFactor = 20;        // torque (Box2D units) per unit of gesture power (see SpinGesture)
  float maxTimeInterval = 0.35f;  // seconds: the longest press whose release still counts as a flick
  float velocityLimit = 4000;    // degrees per second, the bound on |angular velocity|; bounds |torque| too
  ObjectRef ButtonEnd;            // the end-game button, offered when a free-mode spin slows down
  ObjectRef ButtonPause;          // hidden until the first press
  ObjectRef ButtonShop;           // the in-play shop button, hidden at the first press
  Handle<AudioSource> audiosource;  // the spin sound; its volume follows the angular speed
  float keyFlickPower = 28;       // gesture power of a short key press: a medium flick
  float keyFullPowerSeconds = 0.5f;  // seconds a key is held to give the hardest flick (torque at velocityLimit)

  // --- Settings: scoring and timed levels ---
  float timerInSeconds = 15;                    // seconds: the base length of a timed level
  int scoreLimitMin = 120, scoreLimitMax = 250;  // points between payouts, drawn in [min, max)
  int coinsLimitMin = 10, coinsLimitMax = 20;    // coins of one payout, drawn in [min, max)
  Color highscoreColor{1.f, 0.84f, 0.f, 1.f};    // RGBA 0..1 of the high-score texts once beaten
  Handle<Text> scoreText;        // this game's points
  Handle<Text> coinsText;        // the coin balance; its parent holds "+CoinsHolder/AnimationHolder"
  Handle<Text> timerText;        // the countdown; its parent (the timer holder) is hidden in free mode
  Handle<Text> hiScoreText;      // the high score (free mode) or the target score (timed mode)
  Handle<Text> HeaderHigh;       // the heading of hiScoreText
  Handle<Text> levelText;        // a game's result line
  Handle<Text> statusCheck;      // "ReStart" after a failed timed level, "Next" after a completed one
  ObjectRef coinsAnimation;      // holder of the coin-drop animation (on its first child)
  ObjectRef coinsDestinationTarget;  // where the dropping coins fly to: the coin counter
  ObjectRef adCaller;            // holds the InterstitialTrigger; switching it on shows an interstitial

  // --- Settings: menus ---
  ObjectRef pausePopupForApplicationPause;  // the pause pop-up shown when the application goes to the background

  // --- Working state: spinning (fresh at every load of the scene) ---
  bool startRotate = false;
  bool currentlyRotating = false;
  bool swing = false;
  Vec3 initialPositionForRelease, startPosition, endPosition, startPosition2, endPosition2;
  Vec3 difference, crossProduct, normalizedCrossProduct;
  float startTime = 0;
  int rotationDirection = 0;
  int previousRotationDirection = 0;
  float rotationPower = 0;
  float totalPower = 0;
  float initialSpin = 0;
  float currentAngle = 0;
  Handle<Rigidbody2D> spinnerBody;
  ObjectRef imageShadow;
  Handle<Rigidbody2D> shadowBody;
  bool atTopSpeed = false;    // at the bound since it last fell clearly below (one pulse)
  bool keyFlickHeld = false;  // a flick key went down while the spinner took keys
  float keyPressTime = 0;     // game time of that press

  // --- Working state: scoring ---
  int score = 0;
  int tempScore = 0;
  int randomScore = 0;
  int randomCoins = 0;
  int coins = 0;
  int coinsAtTheBeginningOfScene = 0;
  float countingTimer = 0;
  bool initiateTimer = false;
  bool highscoreSet = false;
  bool levelCompleted = false;  // the timed level just ended reached its target
  float previousAngle = -5000;
  bool countingStarted = false;
  Handle<Animator> plusCoinsAnimator;

  // --- Working state: menus ---
  ObjectRef previousMenu;

  // --- Operations: spinning ---
  Routine CheckDifference();
  void StopBoost();

  // --- Operations: scoring and timed levels ---
  Routine StartCountingPoints();
  Routine MoveCoinsAnimationHolder();
  void PlusAnimationAndSetText();
  void AddScore(int amount);
  void ButtonEndClicked(GameObject* menu);
  void ButtonTryAgainClicked();
  void AdCallerD();

  // --- Operations: menus and leaving ---
  void PauseGame(GameObject* menu);
  void ResumeGame(GameObject* menu);
  void OpenMenu(GameObject* menu);
  void CloseMenu(GameObject* menu);
  void BackToMenu();
  void LoadGameplaySceneWithDelay();
  void LoadMainSceneWithDelay();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool status) override;
  void OnApplicationQuit() override;

 private:
  // Set-up (RotateSpinner.cpp, RotateSpinnerScore.cpp).
  void SetUpSpinning();
  void FindShadow();
  void LoadProgress();
  void SetUpScoreTexts();
  void SetUpTimedLevel();
  void PutOnEquippedSkin();
  void DrawPayout();

  // Input (RotateSpinnerInput.cpp).
  Vec3 PointerWorldPoint() const;
  void OnPress();
  void NoteFirstTouch();
  void OnHold();
  void OnRelease();

  // Keys and gamepad (RotateSpinnerKeys.cpp).
  void KeyInput();
  void OnKeyRelease();

  // Physics (RotateSpinnerPhysics.cpp).
  void FollowSpeedWithSound(float omega);
  void ApplyRequestedTorque();
  void BoundAngularVelocity();
  void FollowSpeedWithEffects(float omega);
  void SetBlatepartPlaying(bool playing);
  void FollowTopSpeed(float omega);

  // Scoring (RotateSpinnerScore.cpp).
  void ScoreSample();
  void PayOutCoins();
  void RaiseHighScore();
  void RunCountdown();
  void FinishTimedLevel();
  void ShowResults(GameObject* menu);

  // Menus (RotateSpinnerMenus.cpp).
  bool GameIsRunning() const;
  void StoreProgress() const;

  Handle<ParticleSystem> blatepart_;
};
