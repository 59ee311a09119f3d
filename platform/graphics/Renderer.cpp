#include "platform/graphics/Renderer.h"

void Renderer::SetSharedMaterial(MaterialRef shared) {
  DropPrivateMaterial();
  shared_ = std::move(shared);
}

Material* Renderer::material() {
  if (!private_) private_ = shared_ ? shared_->Clone() : std::make_shared<Material>("Default (Instance)");
  return private_.get();
}

void Renderer::SetMaterial(MaterialRef copy) {
  if (copy == private_) return;
  // A shared material is never the renderer's to destroy.
  if (copy && copy->isShared()) return SetSharedMaterial(std::move(copy));
  DropPrivateMaterial();
  private_ = std::move(copy);
}

void Renderer::DropPrivateMaterial() {
  if (!private_) return;
  // Marked as well as released: anyone still holding the pointer sees it gone.
  private_->MarkDestroyed();
  private_.reset();
}
