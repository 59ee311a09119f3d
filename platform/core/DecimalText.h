// A decimal number read from text the same way everywhere: the whole text,
// no locale, no leading sign "+" or spaces. The standard's from_chars does
// this, where the library has it for floating point; the web compiler's
// library does not yet, and strtod in the fixed "C" locale serves there.
#pragma once
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

inline std::optional<double> ParseDecimal(const std::string& s) {
  if (s.empty()) return std::nullopt;
#if defined(__cpp_lib_to_chars)
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
#else
  // strtod also takes a sign "+", leading spaces and hexadecimal: from_chars does not.
  if (s.front() == '+' || s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r')) return std::nullopt;
  if (s.find_first_of("xX") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return std::nullopt;
  return v;
#endif
}
