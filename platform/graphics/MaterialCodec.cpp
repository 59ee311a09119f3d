/*
 * Reads a material setting from scene data into a MaterialRef, by way of the shared material of
 * that name. Null clears the reference, a string picks the shared material, and an object picks it
 * and then has ReadDefinition write the given fields into it, which shows wherever that material
 * is used.
 */
#include "platform/graphics/MaterialCodec.h"

namespace {

bool ReadDefinition(const json& j, Material& m, LoadContext& ctx, std::string& err) {
  if (j.contains("texture")) {
    const json& t = j["texture"];
    // An explicit null takes the texture off, while a missing key leaves it as it was.
    if (t.is_null()) {
      m.mainTexture = nullptr;
    } else if (!t.is_string()) {
      return err = "texture: expected an art name", false;
    } else if (!(m.mainTexture = Texture::Art(t.get<std::string>()))) {
      return err = "texture: no art named \"" + t.get<std::string>() + "\"", false;
    }
  }
  // The codec's message gets the field's name in front, so the error tells which value was wrong.
  if (j.contains("offset") && !SettingCodec<Vec2>::Read(j["offset"], m.mainTextureOffset, ctx, err))
    return err = "offset: " + err, false;
  if (j.contains("scale") && !SettingCodec<Vec2>::Read(j["scale"], m.mainTextureScale, ctx, err))
    return err = "scale: " + err, false;
  if (j.contains("color") && !SettingCodec<Color>::Read(j["color"], m.color, ctx, err))
    return err = "color: " + err, false;
  return true;
}

}  // namespace

bool SettingCodec<MaterialRef>::Read(const json& j, MaterialRef& out, LoadContext& ctx, std::string& err) {
  if (j.is_null()) return out = nullptr, true;
  if (j.is_string()) return out = Material::Shared(j.get<std::string>()), true;
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
    return err = "expected a material name or {\"name\": ...}", false;
  MaterialRef m = Material::Shared(j["name"].get<std::string>());
  if (!ReadDefinition(j, *m, ctx, err)) return false;
  // The caller's reference changes only once the whole definition has been read.
  out = m;
  return true;
}
