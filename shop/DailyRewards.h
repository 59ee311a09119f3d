// The daily-reward pop-up: decides at each scene load whether the streak goes
// on, starts again or waits for tomorrow, shows today's tile, counts the
// collected amount up and pays it into the player's coins.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"
#include "shop/DailyRewardStreak.h"

class Text;

class DailyRewards : public Component {
  SPINNER_COMPONENT(DailyRewards)

 public:
  SPINNER_CLASS_WIDE(DailyRewardStreak::Amounts, DailyRewardAmount, DailyRewardStreak::kDailyRewardAmount);
  SPINNER_CLASS_WIDE(int, LevelReward, 0);

  bool rewardCompleted = false;

  void Collect();
  void TakeReward();
  void TakeSixthReward();
  void HideAfterSixtDay();
  void SetActiveDay(int dayNumber);
  Routine moneyCounter(int kolicina);

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void CarryOut(const DailyRewardStreak::Showing& showing);
  void Take(const DailyRewardStreak::RewardTaking::Taken& taken);
  void StoreVremeQuit();
  void PlayOnPopUp(const char* state);
  Routine ArriveInTurn(int activeDay, std::string animatedTile);
  void Depart();
  Routine LeaveWhenGone();

  Handle<Text> moneyText;
  std::optional<DailyRewardStreak::RewardTaking> taking_;
};
