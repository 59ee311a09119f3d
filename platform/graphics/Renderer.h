// What the sprite and trail renderers have in common: being switched on and
// off (the component's enabled flag) and their material, shared or private.
//
// sharedMaterial() is the material the renderer shares with every other
// renderer that names it. material() is this renderer's own copy, made from
// the shared one the first time it is asked for, so that scrolling one
// renderer's texture leaves the others alone. The private copy belongs to the
// renderer: it is destroyed when it is replaced or when the renderer is
// destroyed, and a Handle<Material> kept elsewhere then reads as empty.
#pragma once
#include "platform/core/Component.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MaterialCodec.h"

class Renderer : public Component {
 public:
  Material* sharedMaterial() const { return shared_.get(); }
  // Puts `shared` on the renderer and drops its private copy, if any.
  void SetSharedMaterial(MaterialRef shared);

  // The renderer's private copy, made from the shared material on first use.
  Material* material();
  // Puts `copy` on the renderer as its private material, destroying the previous
  // copy; the renderer owns it from now on. A shared material given here is
  // put on as the shared one instead.
  void SetMaterial(MaterialRef copy);
  bool hasPrivateMaterial() const { return private_ != nullptr; }

  // The material the front end paints with: the private copy, else the shared one (may be null).
  Material* drawnMaterial() const { return private_ ? private_.get() : shared_.get(); }

  void OnDestroy() override { DropPrivateMaterial(); }

 protected:
  // Adds the settings every renderer has ("material") to a renderer class's reflection.
  template <class T>
  static void ReflectRenderer(TypeBuilder<T>& t) {
    t.template Setting<MaterialRef>("material", &Renderer::shared_);
  }

 private:
  void DropPrivateMaterial();

  MaterialRef shared_ = Material::Shared("Default");
  MaterialRef private_;
};
