/*
 * Passes graphic references in scene data to the shared component reader.
 */
#include "platform/ui/Graphic.h"

bool SettingCodec<Handle<Graphic>>::Read(const json& j, Handle<Graphic>& out, LoadContext& ctx, std::string& err) {
  return ReadComponentReference(j, out, ctx, err, "image or text");
}
