// Scene data names a sprite by its art file: "coin" is assets/art/coin.svg.
#pragma once
#include "platform/core/SettingCodec.h"
#include "platform/graphics/Sprite.h"

template <>
struct SettingCodec<SpriteRef> {
  static bool Read(const json& j, SpriteRef& out, LoadContext&, std::string& err) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return err = "expected an art name", false;
    out = Sprite::Art(j.get<std::string>());
    if (!out) err = "no art named \"" + j.get<std::string>() + "\"";
    return out != nullptr;
  }
  static void Warm(const json& j) {
    if (j.is_string()) Sprite::Art(j.get<std::string>());
  }
};
