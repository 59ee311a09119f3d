// Scene data names an enumeration's value by its name ("Elastic", "UpperLeft")
// or by its position in the list. An enum joins by specialising EnumNames with
// its names in declaration order.
//   template <> struct EnumNames<Axis> { static constexpr const char* names[] = {"Horizontal", "Vertical"}; };
#pragma once
#include <iterator>
#include <string>
#include <type_traits>

#include "platform/core/SettingCodec.h"

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

template <NamedEnum E>
struct SettingCodec<E, void> {
  static bool Read(const json& j, E& out, LoadContext&, std::string& err) {
    const auto& names = EnumNames<E>::names;
    const int count = static_cast<int>(std::size(names));
    if (j.is_string()) {
      for (int i = 0; i < count; ++i)
        if (j.get<std::string>() == names[i]) return out = static_cast<E>(i), true;
    } else if (j.is_number_integer()) {
      int i = j.get<int>();
      if (i >= 0 && i < count) return out = static_cast<E>(i), true;
    }
    err = "expected one of";
    for (int i = 0; i < count; ++i) err += std::string(i ? ", " : " ") + names[i];
    return false;
  }
};
