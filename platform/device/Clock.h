// The device's local clock: a local date-time value with calendar arithmetic, and
// the clock itself, which starts at the system local time (or at `--now`). It then
// advances by the unscaled seconds the engine feeds it each frame, so scripted
// headless runs see a deterministic clock; once it follows the system clock (a run
// in real time) it is the system's reading shifted by what `--now` set, so stalls
// and suspends, which frames leave out, are not lost.
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A wall-clock reading with no time zone: what the device shows the player.
struct LocalDateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..days in the month
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59

  auto operator<=>(const LocalDateTime&) const = default;

  // Every field in range, the day existing in its month (leap years counted).
  bool IsValid() const;

  // Strictly "YYYY-MM-DD HH:MM:SS" with a valid date and time; nothing else.
  static std::optional<LocalDateTime> ParseIso(std::string_view text);
  std::string ToIso() const;

  // Calendar days from `from`'s date to `to`'s date; the time of day plays no part.
  static int64_t DaysBetween(const LocalDateTime& from, const LocalDateTime& to);
  // Seconds from `from` to `to`, as read off a wall clock.
  static int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);

  // The reading `seconds` later (or earlier, when negative), across days, months and years.
  LocalDateTime AddSeconds(int64_t seconds) const;

  // Days since 1970-01-01 of this date, and 0 = Sunday .. 6 = Saturday.
  int64_t DayNumber() const;
  int Weekday() const;
  // 0-based day of the year.
  int DayOfYear() const;
};

namespace Clock {

// Sets the reading at start: `--now` text when given, else the system local time.
// Elapsed time starts again from zero. Returns false (and logs, keeping the
// system time) when the text is not a valid "YYYY-MM-DD HH:MM:SS".
bool SetStart(const std::optional<std::string>& nowText);

// From now on the reading is the system local time plus the difference between
// the current reading and it (none without `--now`). For runs in real time, whose
// frame times are capped and leave stalls out.
void FollowSystemClock();

// Adds unscaled frame time; negative, non-finite or absurd (over a century) amounts
// are ignored.
void Advance(double seconds);

// The start reading advanced by the whole seconds elapsed, or, once following
// the system clock, its shifted reading. Starts from the system local time if
// SetStart was never called.
LocalDateTime Now();

// Seconds fed through Advance since the start.
double Elapsed();

// Back to the process-start state: not started, nothing elapsed.
void Reset();

// The system's local time now, read from the operating system.
LocalDateTime SystemLocalNow();

}  // namespace Clock
