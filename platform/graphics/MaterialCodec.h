// Scene data names a shared material by text ("trail"), or defines it:
//   {"name": "trail", "texture": "coin", "offset": [0, 0], "scale": [0.5, 0.5], "color": "#FFFFFF"}
// A definition sets the named shared material's values; fields left out keep theirs.
#pragma once
#include "platform/core/SettingCodec.h"
#include "platform/graphics/Material.h"

template <>
struct SettingCodec<MaterialRef> {
  static bool Read(const json& j, MaterialRef& out, LoadContext& ctx, std::string& err);
};
