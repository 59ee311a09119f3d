// The local date-time text of the current locale: the locale's short date followed
// by its long time (the C library's LC_TIME date and time formats), and the parser
// that reads such a text back with the same locale's rules.
//
// The year is always written with all its digits: where the locale's short date has a
// two-digit year (the C locale's "%m/%d/%y"), four are written instead, so that a
// text read back years later names the same day. Time-zone names are left out: the
// reading is a local wall-clock time.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/Clock.h"

namespace LocaleDateTime {

// The strftime/strptime pattern in use for the current LC_TIME locale.
std::string Pattern();

// `t` as the current locale's text; empty when `t` is not a valid reading of a
// year from 1000 to 9999.
std::string Format(const LocalDateTime& t);

// A text made by Format under the same locale. Anything else (garbage, other
// locales' texts, impossible dates, trailing characters) gives nothing.
std::optional<LocalDateTime> Parse(std::string_view text);

}  // namespace LocaleDateTime
