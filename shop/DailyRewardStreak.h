// The decisions behind the daily-reward pop-up, free of scenes and widgets: reading the
// stored last visit ("VremeQuit") and streak day ("LevelReward"), which day a start
// shows, what taking a reward pays, and the steps of the amount counter.
// `DailyRewards` asks these and does the showing, storing and waiting.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/Clock.h"

namespace DailyRewardStreak {

// Amount per streak day, index = day; index 0 is never a streak day.
using Amounts = std::array<int, 7>;
// The amounts `DailyRewards::DailyRewardAmount` starts with; the game reads only that array.
inline constexpr Amounts kDailyRewardAmount = {0, 100, 200, 300, 400, 500, 1000};
inline constexpr int kLastDay = 6;

// The amount of a streak day in `amounts`, 0 for anything that is not one.
int AmountForDay(const Amounts& amounts, int day);

// What a start does with the streak, from the calendar dates of today and the last visit.
enum class Outcome { None, Continue, Restart, RestartOne };
Outcome DecideOutcome(const LocalDateTime& today, const LocalDateTime& lastVisit);
const char* OutcomeName(Outcome outcome);

// The stored "VremeQuit" read back: the locale's text, else an ISO date-time; a text that
// is neither is logged and read as no last visit. No stored text: no last visit.
std::optional<LocalDateTime> ReadVremeQuit(const std::optional<std::string>& stored);

// The text to store under "VremeQuit" for the reading `now`.
std::string VremeQuitText(const LocalDateTime& now);

// The stored "LevelReward" (absent = 0); a value outside 0..6 is logged and read as 0.
int ReadLevelReward(const std::optional<int>& stored);

// What one start shows.
struct Showing {
  bool firstRun = false;      // no usable last visit: store "LevelReward" 0, show nothing
  Outcome outcome = Outcome::None;
  bool show = false;          // the pop-up arrives ("DailyRewardArrival")
  int levelReward = 0;        // `LevelReward` after the decision
  bool storeLevelReward = false;
  int activeDay = 0;          // the tile whose "Day<N>/Image" is coloured (SetActiveDay)
  std::string animatedTile;   // "Day<N>" or "DayOne": plays "DailyRewardDay"
};

// The whole decision of a start, given what the store holds and today's reading.
Showing DecideShowing(const std::optional<int>& storedLevelReward,
                      const std::optional<std::string>& storedVremeQuit,
                      const LocalDateTime& today);

// Carries out `outcome` on the current streak day.
Showing CarryOut(Outcome outcome, int levelReward);

// Taking the reward of one showing. The reward can be taken once; the day's amount
// is paid when it is taken, and only if the pop-up offered it at this start.
// `amounts` are the class-wide amounts as the showing began.
class RewardTaking {
 public:
  RewardTaking(int levelReward, bool offered, const Amounts& amounts)
      : levelReward_(levelReward), offered_(offered), amounts_(amounts) {}

  struct Taken {
    bool countUp = false;  // start the counter on the pop-up with `amount`
    int amount = 0;        // the day's amount shown by the counter
    int payout = 0;        // coins to add to the player's balance now
  };

  Taken Collect();          // `Collect()`: days 1-5 take the reward; day 6 only marks it
  Taken TakeReward();       // `TakeReward()`
  Taken TakeSixthReward();  // `TakeSixthReward()`: the day-6 tile, live on day 6 only
  bool RewardCompleted() const { return rewardCompleted_; }
  int LevelReward() const { return levelReward_; }

 private:
  Taken MarkTaken(bool countUp);

  int levelReward_;
  bool offered_;
  Amounts amounts_;
  bool rewardCompleted_ = false;
};

// The amount counter (`moneyCounter`): from the number the text shows up to that plus
// `kolicina`, in steps of a tenth of it, one step per 0.07 s.
class MoneyCount {
 public:
  static constexpr double kStepSeconds = 0.07;
  static constexpr double kDepartDelaySeconds = 0.2;

  // `shownText` is the counter's text; one that is not a decimal number counts from 0.
  MoneyCount(std::string_view shownText, int kolicina);

  bool Done() const { return current_ == target_; }
  int Next();  // the next value to show; the target once reached
  int Current() const { return current_; }
  int Target() const { return target_; }

 private:
  int current_ = 0;
  int target_ = 0;
  int step_ = 0;
};

}  // namespace DailyRewardStreak
