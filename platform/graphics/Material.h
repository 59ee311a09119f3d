// How a renderer paints its picture: a texture with an offset and a scale in
// texture coordinates (scrolling and flip-book effects move these), and a tint.
// Materials named in scene data are shared: every renderer naming "water"
// paints with the same one, so changing it changes them all. A renderer's
// private copy (Renderer::material) changes only that renderer.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/graphics/Texture.h"

class Material;
using MaterialRef = std::shared_ptr<Material>;

class Material : public Object {
 public:
  std::string name;
  std::shared_ptr<Texture> mainTexture;
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  Color color;

  explicit Material(std::string materialName) : name(std::move(materialName)) {}

  // The shared material called `name`, made (untextured, white) on first use.
  static MaterialRef Shared(const std::string& name);
  // A separate material with the same values, named "NAME (Instance)".
  MaterialRef Clone() const;

  // True for the materials Shared() hands out; renderers never destroy those.
  bool isShared() const { return shared_; }

 private:
  bool shared_ = false;
};
