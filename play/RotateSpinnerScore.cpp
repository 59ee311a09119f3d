// Scoring, coin payouts, the high score, the timed level's countdown and the
// end of a game.
#include <cstdio>
#include <string>

#include "menus/MenuManager.h"
#include "menus/Transition.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "play/RotateSpinner.h"
#include "play/SpinScore.h"
#include "progress/Coins.h"
#include "progress/GlobalVariables.h"
#include "progress/PersonalRecords.h"
#include "progress/PrefKeys.h"
#include "sound/Haptics.h"
#include "sound/SoundManager.h"

namespace {
// ScoreSample compares angles this far apart, so the interval sets how far the spinner can turn
// between two samples and with it how many points come in.
constexpr float kSampleSeconds = 0.02f;
constexpr float kPlusAnimationDelay = 0.7f;
constexpr float kCoinDropSpeed = 4.3f;  // world units per second
constexpr float kCoinDropArrivedGap = 0.1f;
constexpr float kAdDelayAfterLevel = 0.5f;
constexpr float kReloadDelay = 1;
constexpr int kAdEveryLevels = 3;
constexpr int kTargetBase = 400;
constexpr int kTargetPerLevel = 20;
constexpr const char* kResultTitlePath = "AnimationHolder/Body/HeaderHolder/TextHeader";
// A won level is no game over: it has a title of its own.
constexpr const char* kLevelCompletedTitle = "Level Completed";
constexpr const char* kGameOverTitle = "Game Over";

void Show(const Handle<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

std::string TwoDecimals(float seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", seconds);
  return buf;
}

// A null root, a path that is not found and an object without a Text all give null, so callers
// have one test to make.
Text* TextAt(GameObject* root, const char* path) {
  GameObject* object = root ? root->FindOrLog(path) : nullptr;
  return object ? object->GetComponent<Text>() : nullptr;
}
}  // namespace

// --- Set-up ---

void RotateSpinner::LoadProgress() {
  // A level of 0 counts as none stored: 1 is written to the store and levelNo keeps the value it
  // already had.
  if (int stored = PlayerPrefs::GetInt(PrefKeys::LevelNo); stored != 0) levelNo = stored;
  else PlayerPrefs::SetInt(PrefKeys::LevelNo, 1);
  GlobalVariables::LoadStoredProgress();
  // Must follow the load above: PayOutCoins rebuilds the balance from this figure.
  coinsAtTheBeginningOfScene = GlobalVariables::totalCoins;
}

void RotateSpinner::SetUpScoreTexts() {
  Show(coinsText, std::to_string(GlobalVariables::totalCoins));
  // In timed mode these two texts belong to the target score, which SetUpTimedLevel writes.
  if (!GlobalVariables::timerMode) {
    Show(hiScoreText, std::to_string(GlobalVariables::hiScore));
    Show(HeaderHigh, "Highest Score");
  }
  Show(scoreText, "0");
  if (ButtonPause) ButtonPause->SetActive(false);
}

void RotateSpinner::SetUpTimedLevel() {
  if (!GlobalVariables::timerMode) return;
  // Level 5 needs 400 + 20 * 5 = 500 points.
  targetScore = kTargetBase + kTargetPerLevel * levelNo;
  Show(hiScoreText, std::to_string(targetScore));
  Show(HeaderHigh, "Target Score");
  // Added on top of the time already set, so a second call would lengthen the level again. Level 5
  // gets 6 seconds more.
  timerInSeconds += static_cast<float>(levelNo + 1);
  Show(timerText, TwoDecimals(timerInSeconds));
  if (timerText && timerText->gameObject()->parent()) timerText->gameObject()->parent()->SetActive(true);
}

void RotateSpinner::DrawPayout() {
  randomScore = Random::Range(scoreLimitMin, scoreLimitMax);
  randomCoins = Random::Range(coinsLimitMin, coinsLimitMax);
}

// --- Points ---

Routine RotateSpinner::StartCountingPoints() {
  countingStarted = true;
  // Scores before previousAngle is overwritten; the other way round the two angles would be equal
  // and no sample would ever score.
  ScoreSample();
  previousAngle = currentAngle;
  co_await WaitForSeconds{kSampleSeconds};
  // Each run takes one sample and then starts the next run, so a single call keeps the sampling
  // going.
  StartCoroutine("StartCountingPoints");
}

void RotateSpinner::ScoreSample() {
  // While rotation is off nothing scores, but the caller still moves previousAngle along, so no
  // jump builds up to be paid for when play resumes.
  if (previousAngle == SpinScore::kNoSample || !canRotate) return;
  // A wrap from 350 to 10 degrees is a jump of 340, and 340 / 75 rounded up gives 5 points.
  const int points = SpinScore::PointsForSample(previousAngle, currentAngle);
  if (points == 0) return;
  score += points;
  tempScore += points;
  Show(scoreText, std::to_string(score));
  // The threshold itself does not pay, only a point beyond it, and one sample pays out once at
  // most, however far it overshoots.
  if (tempScore > randomScore) PayOutCoins();
  RaiseHighScore();
}

void RotateSpinner::PayOutCoins() {
  coins = Coins::Add(coins, randomCoins);
  // The label has to be written before randomCoins is drawn anew below, or it would announce the
  // next payout instead of this one.
  if (Animator* plus = plusCoinsAnimator.Get())
    if (GameObject* label = plus->gameObject()->GetChild(2))
      if (Text* text = label->GetComponent<Text>()) text->SetText("+" + std::to_string(randomCoins));
  randomCoins = Random::Range(coinsLimitMin, coinsLimitMax);
  tempScore = 0;  // points above the threshold do not count towards the next payout
  // Rebuilt from the starting balance plus this game's coins: 100 at the start and 30 earned make
  // 130. Code that changes the balance during a scene must change one of these two terms for it to
  // outlast the next payout.
  GlobalVariables::totalCoins = Coins::Add(coinsAtTheBeginningOfScene, coins);
  // The balance itself is already raised; only the text on screen waits for the animation.
  Invoke("PlusAnimationAndSetText", kPlusAnimationDelay);
  randomScore = Random::Range(scoreLimitMin, scoreLimitMax);
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_CoinCollected();
  Haptics::CoinsPaidOut();
  StartCoroutine("MoveCoinsAnimationHolder");
}

void RotateSpinner::RaiseHighScore() {
  // Equalling the high score is not beating it, so highscoreSet stays as it was.
  if (GlobalVariables::hiScore >= score) return;
  highscoreSet = true;
  GlobalVariables::hiScore = score;
  // In timed mode the header shows the target score, which a new high score must not overwrite.
  if (GlobalVariables::timerMode) return;
  Show(HeaderHigh, "HighScore");
  Show(hiScoreText, std::to_string(GlobalVariables::hiScore));
  if (hiScoreText) hiScoreText->color = highscoreColor;
}

void RotateSpinner::AddScore(int amount) {
  // These points bypass tempScore, so they bring no payout nearer, and the high score takes them
  // in only at the next sample that scores.
  score += amount;
  Show(scoreText, std::to_string(score));
}

void RotateSpinner::PlusAnimationAndSetText() {
  if (Animator* plus = plusCoinsAnimator.Get()) plus->Play("+Coins", 0, 0.f);
  Show(coinsText, std::to_string(GlobalVariables::totalCoins));
}

Routine RotateSpinner::MoveCoinsAnimationHolder() {
  GameObject* holder = coinsAnimation.Get();
  if (!holder) co_return;
  // Every payout starts again from the spinner, wherever the last one left the holder.
  holder->SetWorldPosition(gameObject()->WorldPosition());
  if (GameObject* first = holder->GetChild(0))
    if (Animator* drop = first->GetComponent<Animator>()) drop->Play("CoinsDrop", 0, 0.f);
  // Both handles are tested again each frame, as either object may go away while the routine is
  // suspended.
  while (coinsAnimation && coinsDestinationTarget) {
    const Vec3 from = coinsAnimation->WorldPosition();
    const Vec3 to = coinsDestinationTarget->WorldPosition();
    // Arrival is judged by height alone, so the target has to lie above the spinner for the coins
    // to travel at all. The negated test also ends the loop on a NaN.
    if (!(to.y - from.y > kCoinDropArrivedGap)) break;
    const Vec3 gap = to - from;
    const float step = kCoinDropSpeed * Time::deltaTime;
    const float length = gap.Length();
    // A step longer than the gap lands on the target instead of passing it: a 0.05 s frame moves
    // 0.215 units, more than a gap of 0.2. It also keeps a zero length out of the division.
    coinsAnimation->SetWorldPosition(length <= step ? to : from + gap * (step / length));
    co_await NextFrame{};
  }
}

// --- Timed levels ---

void RotateSpinner::RunCountdown() {
  if (!GlobalVariables::timerMode || !initiateTimer) return;
  if (score >= targetScore) countingTimer = 0;  // a reached target ends the level at once
  countingTimer -= Time::deltaTime;
  // "At or below zero", not "below": a target reached just before a pause
  // leaves the timer at exactly 0 in a frame of no time, and that level must
  // still count as completed.
  if (countingTimer <= 0) FinishTimedLevel();
  // FinishTimedLevel has put the timer back to 0 by now, so the text ends on 0.00 and not on a
  // negative time.
  Show(timerText, TwoDecimals(countingTimer));
  if (countingTimer > 0) return;
  // Cleared so that the level finishes once; later frames return at the top.
  initiateTimer = false;
  MenuManager* menus = MenuManager::Instance();
  // Comes after FinishTimedLevel because the results' title depends on levelCompleted. TextAt
  // copes with a null menu.
  ButtonEndClicked(menus ? menus->gameObject()->FindOrLog("PopUps/PopUpGameOver") : nullptr);
}

void RotateSpinner::FinishTimedLevel() {
  if (score < targetScore) {
    Show(statusCheck, "ReStart");
    Show(levelText, "Level " + std::to_string(levelNo) + " Failed!");
  } else {
    levelCompleted = true;
    Show(levelText, "Level " + std::to_string(levelNo) + " Completed!");
    // Raised only after the message above has named the level just played. Completing level 2
    // makes this 3, a multiple of 3, so the ad object is switched on half a second later.
    levelNo += 1;
    if (levelNo % kAdEveryLevels == 0) Invoke("AdCallerD", kAdDelayAfterLevel);
    PlayerPrefs::SetInt(PrefKeys::LevelNo, levelNo);
    Show(statusCheck, "Next");
  }
  countingTimer = 0;
}

void RotateSpinner::AdCallerD() {
  if (adCaller) adCaller->SetActive(true);
}

// --- End of a game ---

void RotateSpinner::ButtonEndClicked(GameObject* menu) {
  if (!canRotate) return;  // already ended, or a menu is open
  // Also stops the scoring, since ScoreSample checks the same flag, so the score shown below is
  // final.
  canRotate = false;
  // A timed level keeps the completed or failed message that FinishTimedLevel put in this text.
  if (!GlobalVariables::timerMode) Show(levelText, "Highest Score: " + std::to_string(GlobalVariables::hiScore));
  ShowResults(menu);
  PlayerPrefs::SetInt(PrefKeys::TotalCoins, GlobalVariables::totalCoins);
  PlayerPrefs::SetInt(PrefKeys::HiScore, GlobalVariables::hiScore);
  PersonalRecords::Store();
  // One save covers the values set above and the level number FinishTimedLevel may have set just
  // before.
  PlayerPrefs::Save();
  if (MenuManager* menus = MenuManager::Instance()) menus->ShowPopUpMenu(menu);
}

void RotateSpinner::ShowResults(GameObject* menu) {
  Show(scoreText, std::to_string(score));
  if (Text* title = TextAt(menu, kResultTitlePath))
    title->SetText(levelCompleted ? kLevelCompletedTitle : kGameOverTitle);
  if (Text* result = TextAt(menu, "AnimationHolder/Body/ContentHolder/TextBGScore/ScoreResult"))
    result->SetText(std::to_string(score));
  if (Text* best = TextAt(menu, "AnimationHolder/Body/ContentHolder/TextBGHiScore/HiScoreResult")) {
    best->SetText(std::to_string(GlobalVariables::hiScore));
    if (highscoreSet) best->color = highscoreColor;
  }
}

void RotateSpinner::ButtonTryAgainClicked() {
  GlobalVariables::SendAnalyticsEvent("Game Mode Events", "Game Mode Started", GlobalVariables::timerMode ? "Timed Spin" : "Free Spin");
  // The reload waits a second, while the click sound and the transition start at once.
  Invoke("LoadGameplaySceneWithDelay", kReloadDelay);
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  if (Transition::allowTransition)
    if (Transition* transition = Transition::Instance()) transition->PlayTransition();
}
