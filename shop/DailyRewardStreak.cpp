/*
 * Decides how a visit affects the daily reward streak, what a claim is worth and how the counter
 * runs up to its new total. DecideShowing reads the stored values, compares the dates through
 * DecideOutcome and lets CarryOut turn the outcome into a Showing. RewardTaking lets one claim
 * through and ignores later ones, and MoneyCount supplies the numbers for the counter. Nothing is
 * stored here: the results carry flags and amounts for the caller to act on.
 */
#include "shop/DailyRewardStreak.h"

#include <charconv>
#include <limits>

#include "platform/core/Log.h"
#include "platform/device/LocaleDateTime.h"

namespace DailyRewardStreak {
namespace {

// The streak treats a month as over on its last day; February ends on the 28th or
// later in every year.
bool IsLastDayOfMonth(int month, int day) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return day == 31;
    case 4: case 6: case 9: case 11: return day == 30;
    default: return day >= 28;
  }
}

Outcome AcrossYears(const LocalDateTime& today, const LocalDateTime& lastVisit) {
  return (lastVisit.day == 31 && today.day == 1) ? Outcome::Continue : Outcome::Restart;
}

Outcome WithinMonth(const LocalDateTime& today, const LocalDateTime& lastVisit) {
  int dayDifference = today.day - lastVisit.day;
  // The gap in days decides: from the 10th to the 12th is 2 and restarts, to the 11th is 1 and
  // continues. Zero or less gives None, so a second visit on the same day, or a clock set back
  // within the month, offers nothing new.
  if (dayDifference >= 2) return Outcome::RestartOne;
  if (dayDifference <= 0) return Outcome::None;
  return Outcome::Continue;
}

Outcome AcrossMonths(const LocalDateTime& today, const LocalDateTime& lastVisit) {
  // When the last visit lies in an earlier month, arriving on the 2nd or later means that the 1st
  // was missed.
  if (today.day != 1) return Outcome::Restart;
  return IsLastDayOfMonth(lastVisit.month, lastVisit.day) ? Outcome::Continue : Outcome::Restart;
}

// A decimal integer and nothing else.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "12a" is caught by ptr != end; a
  // number too large for int is caught by error.
  if (text.empty() || error != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

// Adds without overflowing: the counter's text is outside input.
int SaturatingAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

int AmountForDay(const Amounts& amounts, int day) {
  // The table is indexed by the day itself, so entry 0 is not read here and the table must reach
  // kLastDay. Days outside the range are worth 0.
  if (day < 1 || day > kLastDay) return 0;
  return amounts[static_cast<size_t>(day)];
}

Outcome DecideOutcome(const LocalDateTime& today, const LocalDateTime& lastVisit) {
  // The year is tested first, so that 5 March and 6 March of the following year are not taken for
  // neighbouring days by WithinMonth.
  if (today.year - lastVisit.year >= 1) return AcrossYears(today, lastVisit);
  if (today.month == lastVisit.month) return WithinMonth(today, lastVisit);
  return AcrossMonths(today, lastVisit);
}

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::None: return "none";
    case Outcome::Continue: return "continue";
    case Outcome::Restart: return "restart";
    case Outcome::RestartOne: return "restart-one";
  }
  return "none";
}

std::optional<LocalDateTime> ReadVremeQuit(const std::optional<std::string>& stored) {
  if (!stored) return std::nullopt;
  // The locale's own format is tried first, because VremeQuitText writes the value that way.
  if (auto local = LocaleDateTime::Parse(*stored)) return local;
  // Written under another locale, or by hand: an ISO reading still names the day.
  if (auto iso = LocalDateTime::ParseIso(*stored)) return iso;
  // The quoted text is cut to 64 characters so that a damaged value cannot flood the log.
  Log::Warning("DailyRewards: stored \"VremeQuit\" \"" + stored->substr(0, 64) +
               "\" is not a date-time; starting the streak as on a first run");
  return std::nullopt;
}

std::string VremeQuitText(const LocalDateTime& now) { return LocaleDateTime::Format(now); }

int ReadLevelReward(const std::optional<int>& stored) {
  if (!stored) return 0;
  // 0 is accepted as a level from which Continue leads to day 1.
  if (*stored < 0 || *stored > kLastDay) {
    Log::Warning("DailyRewards: stored \"LevelReward\" " + std::to_string(*stored) +
                 " is not a streak day; reading it as 0");
    return 0;
  }
  return *stored;
}

Showing CarryOut(Outcome outcome, int levelReward) {
  Showing showing;
  showing.outcome = outcome;
  showing.levelReward = levelReward;
  // The stored level is passed back unchanged, with no request to show or store anything.
  if (outcome == Outcome::None) return showing;
  // A finished streak wraps round: Continue from level 3 gives 4, while Continue from kLastDay
  // gives 1, as both restarts do.
  bool restart = outcome != Outcome::Continue || levelReward >= kLastDay;
  showing.levelReward = restart ? 1 : levelReward + 1;
  showing.show = true;
  showing.storeLevelReward = true;
  showing.activeDay = showing.levelReward;
  // Restart and RestartOne both lead to level 1 but name different tiles, "Day1" and "DayOne".
  showing.animatedTile =
      outcome == Outcome::RestartOne ? "DayOne" : "Day" + std::to_string(showing.levelReward);
  return showing;
}

Showing DecideShowing(const std::optional<int>& storedLevelReward,
                      const std::optional<std::string>& storedVremeQuit,
                      const LocalDateTime& today) {
  int levelReward = ReadLevelReward(storedLevelReward);
  std::optional<LocalDateTime> lastVisit = ReadVremeQuit(storedVremeQuit);
  // A missing date and an unreadable one both end here, and the level read above is then dropped.
  if (!lastVisit) {
    Showing firstRun;
    firstRun.firstRun = true;
    firstRun.storeLevelReward = true;
    return firstRun;
  }
  return CarryOut(DecideOutcome(today, *lastVisit), levelReward);
}

RewardTaking::Taken RewardTaking::MarkTaken(bool countUp) {
  Taken taken;
  // Only the first claim gets past this point; later ones receive a default Taken, so a double tap
  // does not pay twice.
  if (rewardCompleted_) return taken;
  rewardCompleted_ = true;
  taken.countUp = countUp;
  // amount drives the visible count and payout is what the claim is worth. They differ when
  // countUp is false, which leaves amount at 0 while an offered reward still has its payout.
  taken.amount = countUp ? AmountForDay(amounts_, levelReward_) : 0;
  taken.payout = offered_ ? AmountForDay(amounts_, levelReward_) : 0;
  return taken;
}

RewardTaking::Taken RewardTaking::Collect() {
  // Before the last day this claims with the count running; on the last day it claims without it.
  if (levelReward_ <= kLastDay - 1) return TakeReward();
  return MarkTaken(false);
}

RewardTaking::Taken RewardTaking::TakeReward() { return MarkTaken(levelReward_ != kLastDay); }

// The day-6 tile is on the pop-up every day; on the other days it only shows, else
// it would take that day's reward without counting it up or sliding the pop-up out.
RewardTaking::Taken RewardTaking::TakeSixthReward() {
  // Returns without setting rewardCompleted_, so the day's own reward can still be claimed
  // afterwards.
  if (levelReward_ != kLastDay) return {};
  return MarkTaken(false);
}

MoneyCount::MoneyCount(std::string_view shownText, int kolicina) {
  std::optional<int> shown = ParseInt(shownText);
  if (!shown) {
    Log::Warning("DailyRewards: the amount counter shows \"" + std::string(shownText.substr(0, 32)) +
                 "\", not a number; counting from 0");
  }
  current_ = shown.value_or(0);
  target_ = SaturatingAdd(current_, kolicina);
  // Integer division: with 100 shown and 25 to add, the target is 125 and the step 2. Next gives
  // 102, 104 and so on to 124, and its 13th call lands on 125.
  step_ = kolicina / 10;
  // An amount under 10 would step by 0 and never arrive.
  if (step_ == 0) step_ = kolicina;
}

int MoneyCount::Next() {
  if (Done()) return current_;
  // Saturates just as the target did, so a count near the largest int stops at the target instead
  // of wrapping to a negative number.
  int next = SaturatingAdd(current_, step_);
  // Never past the target: an amount that is not a multiple of 10 still arrives.
  bool passed = step_ > 0 ? next > target_ : next < target_;
  current_ = passed ? target_ : next;
  return current_;
}

}  // namespace DailyRewardStreak
