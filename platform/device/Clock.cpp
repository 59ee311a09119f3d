/*
 * Does calendar arithmetic on local readings by way of day numbers and seconds, and builds the
 * game's clock on it. The clock has two modes: by default Now is the start reading plus the frame
 * time fed through Advance; after FollowSystemClock it is the system's reading plus a fixed
 * offset. Advance goes on counting in both modes, so Elapsed holds in either. The modes share one
 * static state, which only Reset returns to the first mode.
 */
#include "platform/device/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kNanosPerSecond = 1000000000;

std::chrono::year_month_day ToYmd(const LocalDateTime& t) {
  return std::chrono::year_month_day{std::chrono::year{t.year},
                                     std::chrono::month{static_cast<unsigned>(t.month)},
                                     std::chrono::day{static_cast<unsigned>(t.day)}};
}

// Floor division, so that times before 1970 land on the right day.
int64_t FloorDiv(int64_t a, int64_t b) {
  // C++ division rounds towards zero: -1 / 86400 gives 0, and the correction makes it -1, the day
  // before 1970-01-01.
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Reads `count` decimal digits at `at`; -1 when any is not a digit.
int Digits(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

bool LocalDateTime::IsValid() const {
  if (year < 1 || year > 9999) return false;
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  // The ranges above let 30 February through; the calendar check refuses it, and accepts 29
  // February only in leap years.
  return ToYmd(*this).ok();
}

std::optional<LocalDateTime> LocalDateTime::ParseIso(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    // A '0' in the shape stands for a position to be read as a digit later; the other characters
    // have to match exactly.
    if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
  }
  LocalDateTime t{Digits(text, 0, 4),  Digits(text, 5, 2),  Digits(text, 8, 2),
                  Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
  // Also catches letters in digit positions: Digits gives -1 for them, which is out of range for
  // every field.
  if (!t.IsValid()) return std::nullopt;
  return t;
}

std::string LocalDateTime::ToIso() const {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                minute, second);
  return buffer;
}

int64_t LocalDateTime::DayNumber() const {
  return std::chrono::sys_days{ToYmd(*this)}.time_since_epoch().count();
}

int64_t LocalDateTime::DaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return to.DayNumber() - from.DayNumber();
}

int64_t LocalDateTime::SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
  auto secondOfDay = [](const LocalDateTime& t) { return int64_t{t.hour} * 3600 + t.minute * 60 + t.second; };
  // The days are counted by date alone, then corrected by the times of day. From 23:59:00 to
  // 00:01:00 on the next date is 86400 + 60 - 86340 = 120 seconds.
  return DaysBetween(from, to) * kSecondsPerDay + secondOfDay(to) - secondOfDay(from);
}

int LocalDateTime::Weekday() const {
  return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{ToYmd(*this)}}.c_encoding());
}

int LocalDateTime::DayOfYear() const {
  LocalDateTime newYear{year, 1, 1, 0, 0, 0};
  // 1 January gives 0 and 1 February gives 31.
  return static_cast<int>(DaysBetween(newYear, *this));
}

LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const {
  // Everything becomes seconds since 1970 and is split again below, so carries across months and
  // leap days need no special case: one second after 2024-02-28 23:59:59 is 2024-02-29 00:00:00.
  int64_t total = DayNumber() * kSecondsPerDay + hour * 3600 + minute * 60 + second + seconds;
  int64_t days = FloorDiv(total, kSecondsPerDay);
  // Between 0 and 86399 even for a negative total, thanks to the floor: a total of -1 is day -1 at
  // second 86399, or 23:59:59.
  int64_t inDay = total - days * kSecondsPerDay;
  std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(inDay / 3600),
          static_cast<int>(inDay / 60 % 60),
          static_cast<int>(inDay % 60)};
}

namespace Clock {
namespace {

struct State {
  std::optional<LocalDateTime> start;
  // Whole nanoseconds, so that 60 frames of 1/60 s make a full second (a double
  // sum would fall just short of it).
  int64_t elapsedNs = 0;
  // Set while following the system clock: seconds from its local reading to ours.
  std::optional<int64_t> systemOffset;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

LocalDateTime SystemLocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    Log::Warning("Clock: the system local time cannot be read; using 1970-01-01 00:00:00");
    return {};
  }
  // A leap second reads as :60; the clock keeps to 0..59.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

namespace {

// The reading given now stays the reading now, and from here on moves with the system clock.
void Follow(State& s, const LocalDateTime& reading) {
  // With the system at 12:00:00 and a reading of 09:00:00 the offset is -10800, so at 12:00:05 Now
  // gives 09:00:05.
  s.systemOffset = LocalDateTime::SecondsBetween(SystemLocalNow(), reading);
}

// Empty only when text was given and could not be parsed, which SetStart passes on as false.
std::optional<LocalDateTime> StartReading(const std::optional<std::string>& nowText) {
  if (!nowText) return SystemLocalNow();
  if (std::optional<LocalDateTime> parsed = LocalDateTime::ParseIso(*nowText)) return parsed;
  Log::Error("Clock: --now \"" + *nowText +
             "\" is not a valid \"YYYY-MM-DD HH:MM:SS\"; using the system local time");
  return std::nullopt;
}

}  // namespace

bool SetStart(const std::optional<std::string>& nowText) {
  State& s = state();
  s.elapsedNs = 0;
  std::optional<LocalDateTime> reading = StartReading(nowText);
  s.start = reading ? *reading : SystemLocalNow();
  // When the clock already follows the system, the offset is worked out anew; with the old one Now
  // would ignore the new start.
  if (s.systemOffset) Follow(s, *s.start);
  return reading.has_value();
}

void FollowSystemClock() {
  State& s = state();
  // Now is read before the offset changes, so the reading does not jump at the switch.
  Follow(s, Now());
}

void Advance(double seconds) {
  // Beyond a century in one frame is a caller's fault, not time passing.
  constexpr double kMaxStep = 100.0 * 365 * kSecondsPerDay;
  // The upper limit also keeps the conversion below in range: a century is about 3.2e18 ns, and
  // int64_t holds about 9.2e18.
  if (!std::isfinite(seconds) || seconds <= 0 || seconds > kMaxStep) return;
  // Rounding to the nearest nanosecond turns 1/60 s into 16666667, and sixty of those reach
  // 1000000020, past the full second.
  int64_t step = std::llround(seconds * 1e9);
  int64_t& elapsedNs = state().elapsedNs;
  if (elapsedNs > INT64_MAX - step) return;  // some 290 years of running
  elapsedNs += step;
}

LocalDateTime Now() {
  State& s = state();
  if (s.systemOffset) return SystemLocalNow().AddSeconds(*s.systemOffset);
  // The first reading fixes the start, so later calls move only with the time fed in.
  if (!s.start) s.start = SystemLocalNow();
  // Integer division drops the unfinished second: after 1.9 s the reading has moved by one.
  return s.start->AddSeconds(s.elapsedNs / kNanosPerSecond);
}

double Elapsed() { return static_cast<double>(state().elapsedNs) / kNanosPerSecond; }

void Reset() { state() = State{}; }

}  // namespace Clock

SPINNER_STATIC_RESET(Clock, [] { Clock::Reset(); })
