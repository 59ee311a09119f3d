/*
 * Runs the daily-reward pop-up from scene start to departure. Awake reads the stored streak day
 * and last visit, lets DailyRewardStreak decide, and queues the pop-up through PopUpTurns when
 * there is something to show. A press on a tile goes through `taking_`, which says what to count
 * up and what to pay; Take then starts moneyCounter and credits the coins. When the counter ends,
 * the visit is stored, the pop-up departs, and LeaveWhenGone gives up the turn.
 */
#include "shop/DailyRewards.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Coins.h"
#include "progress/GlobalVariables.h"
#include "progress/PopUpTurns.h"
#include "progress/PrefKeys.h"
#include "shop/LastVisit.h"

namespace {

constexpr const char* kPopUp = "DailyReward";
constexpr const char* kDeparting = "DailyRewardDeparting";
constexpr const char* kMoneyTextPath = "DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";

// The pop-up's objects are addressed from "DailyReward", wherever it sits.
GameObject* FindFromPopUp(const std::string& path) {
  auto slash = path.find('/');
  // Only the first name is searched for globally; the rest is resolved beneath it. A path without
  // a slash must return here, since npos + 1 wraps to 0 and the object would be searched for its
  // own name.
  GameObject* first = Engine::Get().FindByName(path.substr(0, slash));
  if (!first || slash == std::string::npos) return first;
  return first->Find(path.substr(slash + 1));
}

void PlayState(GameObject* object, const char* state) {
  Animator* animator = object ? object->GetComponent<Animator>() : nullptr;
  if (animator) animator->Play(state);
}

// An absent key becomes nullopt, so the decision code can tell "never stored" from a stored 0.
std::optional<int> StoredInt(const char* key) {
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  return PlayerPrefs::GetInt(key);
}

std::optional<std::string> StoredString(const char* key) {
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  return PlayerPrefs::GetString(key);
}

}  // namespace

SPINNER_REGISTER_COMPONENT(DailyRewards)

void DailyRewards::Reflect(TypeBuilder<DailyRewards>& t) {
  t.Op("Collect", &DailyRewards::Collect)
      .Op("TakeReward", &DailyRewards::TakeReward)
      .Op("TakeSixthReward", &DailyRewards::TakeSixthReward)
      .Op("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay)
      .Op("SetActiveDay", &DailyRewards::SetActiveDay);
}

void DailyRewards::Awake() {
  GameObject* textObject = FindFromPopUp(kMoneyTextPath);
  moneyText.Reset(textObject ? textObject->GetComponent<Text>() : nullptr);
  if (moneyText) moneyText->text = "0";
  else Log::Warning("DailyRewards: no amount counter at " + std::string(kMoneyTextPath));

  const LocalDateTime today = Clock::Now();
  auto showing = DailyRewardStreak::DecideShowing(StoredInt(PrefKeys::LevelReward),
                                                  StoredString(PrefKeys::VremeQuit), today);
  LevelReward = showing.levelReward;
  // With no usable last visit the streak is stored as day 0 and nothing joins the turns, so
  // `taking_` stays empty until a reward method is called.
  if (showing.firstRun) {
    LevelReward = 0;
    PlayerPrefs::SetInt(PrefKeys::LevelReward, 0);
    PlayerPrefs::Save();
    return;
  }
  CarryOut(showing);
}

void DailyRewards::CarryOut(const DailyRewardStreak::Showing& showing) {
  // Created even when nothing is shown, with offered false, so that a stray press finds a taking
  // that pays nothing. The amounts are copied in, so later changes to DailyRewardAmount do not
  // touch this showing.
  taking_.emplace(showing.levelReward, showing.show, DailyRewardAmount);
  if (!showing.show) return;
  // The new streak day is saved as the pop-up is queued, not when the reward is taken.
  PlayerPrefs::SetInt(PrefKeys::LevelReward, LevelReward);
  PlayerPrefs::Save();
  PopUpTurns::Join(AutoScreen::DailyReward, *this);
  // The tile name goes in by value because the routine outlives `showing`, which is a local of
  // Awake.
  StartCoroutine(ArriveInTurn(showing.activeDay, showing.animatedTile), "ArriveInTurn");
}

// The pop-up arrives in its turn: after the privacy notice, never over an
// advertisement. The screens that start with the scene take their places first.
Routine DailyRewards::ArriveInTurn(int activeDay, std::string animatedTile) {
  co_await NextFrame{};
  while (!PopUpTurns::IsTurnOf(AutoScreen::DailyReward)) co_await NextFrame{};
  PlayOnPopUp("DailyRewardArrival");
  SetActiveDay(activeDay);
  PlayState(Engine::Get().FindByName(animatedTile), "DailyRewardDay");
}

void DailyRewards::Depart() {
  PlayOnPopUp(kDeparting);
  StartCoroutine(LeaveWhenGone(), "LeaveWhenGone");
}

// The next screen in line opens once this one has slid away.
Routine DailyRewards::LeaveWhenGone() {
  GameObject* popUp = Engine::Get().FindByName(kPopUp);
  // The wait ends when the animator is gone, has left the departing state or has played it
  // through, so the turn is given back in each case.
  Handle<Animator> animator(popUp ? popUp->GetComponent<Animator>() : nullptr);
  while (animator && animator->IsInState(kDeparting) && animator->normalizedTime() < 1) co_await NextFrame{};
  PopUpTurns::Leave(AutoScreen::DailyReward);
}

void DailyRewards::SetActiveDay(int dayNumber) {
  GameObject* tile = Engine::Get().FindByName("Day" + std::to_string(dayNumber));
  GameObject* imageObject = tile ? tile->Find("Image") : nullptr;
  if (Image* image = imageObject ? imageObject->GetComponent<Image>() : nullptr)
    image->color = Color{1, 1, 1, 1};
}

void DailyRewards::Collect() {
  // After a first run there is no taking yet; this one is marked as not offered.
  if (!taking_) taking_.emplace(LevelReward, false, DailyRewardAmount);
  Take(taking_->Collect());
  rewardCompleted = taking_->RewardCompleted();
}

void DailyRewards::TakeReward() {
  if (!taking_) taking_.emplace(LevelReward, false, DailyRewardAmount);
  Take(taking_->TakeReward());
  rewardCompleted = taking_->RewardCompleted();
}

void DailyRewards::TakeSixthReward() {
  if (!taking_) taking_.emplace(LevelReward, false, DailyRewardAmount);
  Take(taking_->TakeSixthReward());
  rewardCompleted = taking_->RewardCompleted();
}

// A reward that is counted up is also paid: the player sees it arrive.
void DailyRewards::Take(const DailyRewardStreak::RewardTaking::Taken& taken) {
  if (taken.countUp) StartCoroutine(moneyCounter(taken.amount), "moneyCounter");
  if (taken.payout <= 0) return;
  // The balance is saved at once rather than after the count, so quitting while the numbers run
  // loses no coins.
  GlobalVariables::totalCoins = Coins::Add(GlobalVariables::totalCoins, taken.payout);
  PlayerPrefs::SetInt(PrefKeys::TotalCoins, GlobalVariables::totalCoins);
  PlayerPrefs::Save();
  Log::Info("DailyRewards: day " + std::to_string(LevelReward) + " paid " + std::to_string(taken.payout));
}

void DailyRewards::HideAfterSixtDay() { Depart(); }

Routine DailyRewards::moneyCounter(int kolicina) {
  // Counts on from the number shown: from "0" with 300 the step is 30, so ten steps of 0.07 s. An
  // amount of 0 is done at once and goes straight to departure.
  DailyRewardStreak::MoneyCount count(moneyText ? moneyText->text : "0", kolicina);
  while (!count.Done()) {
    int shown = count.Next();
    if (moneyText) moneyText->text = std::to_string(shown);
    co_await WaitForSeconds{static_cast<float>(DailyRewardStreak::MoneyCount::kStepSeconds)};
  }
  // Stored before the delay, so today already counts as visited if the game ends during the
  // departure.
  StoreVremeQuit();
  co_await WaitForSeconds{static_cast<float>(DailyRewardStreak::MoneyCount::kDepartDelaySeconds)};
  Depart();
}

void DailyRewards::OnApplicationPause(bool paused) {
  if (paused) StoreVremeQuit();
}

void DailyRewards::OnApplicationQuit() { StoreVremeQuit(); }

void DailyRewards::StoreVremeQuit() { LastVisit::Store(); }

void DailyRewards::PlayOnPopUp(const char* state) { PlayState(Engine::Get().FindByName(kPopUp), state); }
