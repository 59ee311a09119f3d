#include "platform/ui/Graphic.h"

bool SettingCodec<Handle<Graphic>>::Read(const json& j, Handle<Graphic>& out, LoadContext& ctx, std::string& err) {
  if (j.is_null()) return out.Reset(), true;
  if (!j.is_string()) return err = "expected an object path", false;
  std::string path = j.get<std::string>();
  GameObject* from = ctx.object;
  ctx.deferred.push_back([&out, path, from, &ctx] {
    GameObject* target = ctx.Resolve(path, from);
    Graphic* graphic = target ? target->GetComponent<Graphic>() : nullptr;
    if (!graphic) {
      ctx.Error("broken reference \"" + path + "\" (no image or text there)");
      return;
    }
    out.Reset(graphic);
  });
  return true;
}
