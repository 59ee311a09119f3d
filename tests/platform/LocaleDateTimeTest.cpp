/*
 * Checks that a date and time written in the thread's locale reads back as the same value, and
 * that other text is refused. Each test installs a time locale with ScopedTimeLocale, which
 * Format, Parse and Pattern then follow. The C locale is checked against exact texts and against
 * randomly damaged ones; other locales are checked only by round trip, since their patterns differ
 * between systems.
 */
#include "platform/device/LocaleDateTime.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Switches this thread's LC_TIME locale for the life of the object.
class ScopedTimeLocale {
 public:
  // An uninstalled locale gives a null handle and leaves the thread as it was, so callers must ask
  // Ok() before relying on the switch.
  explicit ScopedTimeLocale(const char* name) {
    locale_ = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
    if (locale_ != static_cast<locale_t>(0)) previous_ = uselocale(locale_);
  }
  ~ScopedTimeLocale() {
    if (locale_ == static_cast<locale_t>(0)) return;
    // The former locale goes back first, because a locale must not be freed while the thread still
    // uses it.
    uselocale(previous_);
    freelocale(locale_);
  }
  bool Ok() const { return locale_ != static_cast<locale_t>(0); }

 private:
  locale_t locale_ = static_cast<locale_t>(0);
  locale_t previous_ = LC_GLOBAL_LOCALE;
};

const std::vector<LocalDateTime>& Readings() {
  // Chosen for their edges: a leap day, years before 1970 and after 2069, the first and last
  // four-digit years, and hours around midnight and noon, where a 12-hour clock goes wrong without
  // its AM or PM mark.
  static const std::vector<LocalDateTime> readings = {
      {2026, 12, 22, 13, 5, 9},  {2024, 2, 29, 0, 0, 0}, {2024, 3, 14, 23, 59, 59},
      {1969, 7, 20, 20, 17, 40}, {2070, 1, 1, 12, 0, 0}, {1000, 1, 1, 0, 0, 1},
      {9999, 12, 31, 11, 59, 59},
  };
  return readings;
}

void ExpectRoundTrips(const char* localeName) {
  for (const LocalDateTime& t : Readings()) {
    std::string text = LocaleDateTime::Format(t);
    // Format reports failure as an empty text. A failed assertion leaves only this helper; the
    // calling test runs on.
    ASSERT_FALSE(text.empty()) << localeName << " " << t.ToIso();
    std::optional<LocalDateTime> back = LocaleDateTime::Parse(text);
    ASSERT_TRUE(back) << localeName << " \"" << text << "\" pattern " << LocaleDateTime::Pattern();
    EXPECT_EQ(*back, t) << localeName << " \"" << text << "\"";
  }
}

TEST(LocaleDateTimeTest, CLocaleWritesTheShortDateWithAFullYearAndTheLongTime) {
  ScopedTimeLocale c("C");
  ASSERT_TRUE(c.Ok());
  EXPECT_EQ(LocaleDateTime::Pattern(), "%m/%d/%Y %H:%M:%S");
  EXPECT_EQ(LocaleDateTime::Format({2026, 12, 22, 13, 5, 9}), "12/22/2026 13:05:09");
  // A two-digit year would read 2070 back as 1970.
  EXPECT_EQ(LocaleDateTime::Format({2070, 1, 1, 12, 0, 0}), "01/01/2070 12:00:00");
  ExpectRoundTrips("C");
}

TEST(LocaleDateTimeTest, CLocaleRejectsWhatItDidNotWrite) {
  ScopedTimeLocale c("C");
  ASSERT_TRUE(c.Ok());
  // Most entries are one step away from a valid text. The one with a zero byte is given its length
  // of 20, since otherwise the string would end at that byte.
  const std::string rejected[] = {
      "",
      "garbage",
      "12/22/26 13:05:09",             // two-digit year: not ours, century unknown
      "02/30/2024 10:00:00",           // no such day
      "13/01/2024 10:00:00",           // no such month
      "12/22/2026 24:00:00",
      "12/22/2026 13:05:09 trailing",
      "12/22/2026",
      "2024-03-14 10:20:30",           // ISO is not this locale's text
      "1/2/2026 13:05:09",             // unpadded: not the canonical text
      std::string("12/22/2026\0 13:05:09", 20),
      std::string(10000, '1'),
      "%m/%d/%Y %H:%M:%S",
  };
  for (const std::string& text : rejected) {
    EXPECT_FALSE(LocaleDateTime::Parse(text)) << "\"" << text << "\"";
  }
  // A day that does not exist and a year below 1000 cannot be written either.
  EXPECT_EQ(LocaleDateTime::Format({2024, 2, 30, 0, 0, 0}), "");
  EXPECT_EQ(LocaleDateTime::Format({999, 1, 1, 0, 0, 0}), "");
}

TEST(LocaleDateTimeTest, RandomInputNeverCrashesAndOnlyCanonicalTextParses) {
  ScopedTimeLocale c("C");
  ASSERT_TRUE(c.Ok());
  const std::string alphabet = "0123456789/: -%aAmPMx\xff\t";
  // The fixed seed repeats the same 20000 texts in every run, so a failure can be reproduced.
  std::mt19937 random(12345);
  for (int i = 0; i < 20000; ++i) {
    std::string text = "12/22/2026 13:05:09";
    int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      size_t at = random() % (text.size() + 1);
      char c = alphabet[random() % alphabet.size()];
      // The position may be one past the end, where nothing can be replaced, so the character is
      // appended instead.
      if (random() % 2 == 0 && at < text.size()) text[at] = c; else text.insert(at, 1, c);
    }
    std::optional<LocalDateTime> t = LocaleDateTime::Parse(text);
    // Some edits leave a valid text, such as a last digit changed from 9 to 8. Parsing may then
    // succeed, but formatting the result must give back exactly the same characters.
    if (t) {
      EXPECT_EQ(LocaleDateTime::Format(*t), text);
    }
  }
}

TEST(LocaleDateTimeTest, OtherInstalledLocalesRoundTripAndRejectTheCText) {
  const char* candidates[] = {"de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8",
                              "ja_JP.UTF-8", "ar_EG.UTF-8", "fa_IR.UTF-8"};
  int tried = 0;
  for (const char* name : candidates) {
    ScopedTimeLocale locale(name);
    if (!locale.Ok()) continue;
    ++tried;
    ExpectRoundTrips(name);
    std::string pattern = LocaleDateTime::Pattern();
    // A two-digit year loses the century, and a zone name has no field in the reading, so neither
    // may be in the pattern.
    EXPECT_EQ(pattern.find("%y"), std::string::npos) << name << " " << pattern;
    EXPECT_EQ(pattern.find("%Z"), std::string::npos) << name << " " << pattern;
    // A locale that shares the C pattern rightly accepts this text, so it is left out.
    if (pattern != "%m/%d/%Y %H:%M:%S") {
      EXPECT_FALSE(LocaleDateTime::Parse("12/22/2026 13:05:09")) << name;
    }
  }
  // Reports a skip, so that a machine without these locales does not look like a pass.
  if (tried == 0) GTEST_SKIP() << "no locale besides C and POSIX is installed";
}

}  // namespace
