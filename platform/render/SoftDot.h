// The picture of a particle that has no sprite: a white dot with a soft edge.
#pragma once
#include <memory>

#include "platform/graphics/Texture.h"

// Made once; the same texture every call.
std::shared_ptr<Texture> SoftDotTexture();
