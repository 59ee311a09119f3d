// Scene data for the advertising enumerations: a value's name or any whole
// number. Numbers outside the list are kept as they are, because the
// identifier holder and network B's wrapper give such values a meaning of
// their own (they leave the derived value unchanged).
#pragma once
#include <iterator>
#include <string>

#include "platform/core/SettingCodec.h"

template <class E, size_t N>
bool ReadLooseEnum(const json& j, E& out, const char* const (&names)[N], std::string& err) {
  if (j.is_number_integer()) return out = static_cast<E>(j.get<int>()), true;
  if (j.is_string())
    for (size_t i = 0; i < N; ++i)
      if (j.get<std::string>() == names[i]) return out = static_cast<E>(i), true;
  err = "expected a whole number or one of";
  for (size_t i = 0; i < N; ++i) err += std::string(i ? ", " : " ") + names[i];
  return false;
}

#define SPINNER_LOOSE_ENUM(E, ...)                                                     \
  template <>                                                                         \
  struct SettingCodec<E> {                                                            \
    static constexpr const char* names[] = {__VA_ARGS__};                             \
    static bool Read(const json& j, E& out, LoadContext&, std::string& err) {         \
      return ReadLooseEnum(j, out, names, err);                                       \
    }                                                                                 \
  };
