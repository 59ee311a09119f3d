// The picture of a particle that has no sprite, on every way of drawing: a
// white dot with a soft edge.
#pragma once
#include <memory>

#include "platform/graphics/Texture.h"

// Made once; the same texture every call.
std::shared_ptr<Texture> DefaultParticleTexture();
