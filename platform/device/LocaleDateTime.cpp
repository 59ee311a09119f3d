#include "platform/device/LocaleDateTime.h"

#include <langinfo.h>

#include <cstring>
#include <ctime>

namespace LocaleDateTime {
namespace {

// No locale writes a date-time anywhere near this long; longer input is not ours.
constexpr size_t kMaxTextLength = 256;
// Four-digit years only: the locale pattern writes the year unpadded, so a shorter
// one would read like a two-digit year of another century.
constexpr int kMinYear = 1000;

bool InTextRange(const LocalDateTime& t) { return t.IsValid() && t.year >= kMinYear; }

bool IsFlag(char c) { return c == '-' || c == '_' || c == '0' || c == '^' || c == '#'; }

void TrimTrailingSpace(std::string& out) {
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
}

// Rewrites one of the locale's patterns: two-digit years become four-digit ones and
// time-zone fields are dropped; every other field is kept as the locale has it.
std::string Rewrite(const char* pattern) {
  std::string out;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    const char* start = p++;
    while (IsFlag(*p) || (*p >= '1' && *p <= '9')) ++p;
    if (*p == 'E' || *p == 'O') ++p;
    if (*p == '\0') break;  // a dangling '%' at the end: drop it
    switch (*p) {
      case 'y': out += "%Y"; break;
      case 'D': out += "%m/%d/%Y"; break;
      case 'Z':
      case 'z':
        // The zone goes with the space that joined it to its neighbour.
        TrimTrailingSpace(out);
        if (out.empty()) {
          while (p[1] == ' ' || p[1] == '\t') ++p;
        }
        break;
      default: out.append(start, p + 1); break;
    }
  }
  return out;
}

std::string LangInfoOr(nl_item item, const char* fallback) {
  const char* value = nl_langinfo(item);
  return (value == nullptr || *value == '\0') ? fallback : value;
}

std::tm ToTm(const LocalDateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_wday = t.Weekday();
  tm.tm_yday = t.DayOfYear();
  tm.tm_isdst = 0;
  return tm;
}

}  // namespace

std::string Pattern() {
  std::string date = Rewrite(LangInfoOr(D_FMT, "%Y-%m-%d").c_str());
  std::string time = Rewrite(LangInfoOr(T_FMT, "%H:%M:%S").c_str());
  return date + " " + time;
}

std::string Format(const LocalDateTime& t) {
  if (!InTextRange(t)) return {};
  std::string pattern = Pattern();
  std::tm tm = ToTm(t);
  char buffer[kMaxTextLength];
  size_t length = std::strftime(buffer, sizeof buffer, pattern.c_str(), &tm);
  return std::string(buffer, length);
}

std::optional<LocalDateTime> Parse(std::string_view text) {
  if (text.empty() || text.size() > kMaxTextLength) return std::nullopt;
  std::string copy(text);
  if (std::strlen(copy.c_str()) != copy.size()) return std::nullopt;  // embedded NUL
  std::tm tm{};
  const char* rest = strptime(copy.c_str(), Pattern().c_str(), &tm);
  if (rest == nullptr || *rest != '\0') return std::nullopt;
  LocalDateTime t{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  // strptime is lenient (day 31 in any month, weekday names unchecked, missing
  // fields left at zero): only a text that this very reading would produce counts.
  if (!InTextRange(t) || Format(t) != text) return std::nullopt;
  return t;
}

}  // namespace LocaleDateTime
