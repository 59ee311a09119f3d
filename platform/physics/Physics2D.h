// Queries of the 2D physics world.
#pragma once
#include "platform/core/Math.h"

class BoxCollider2D;

namespace Physics2D {
// The collider whose box contains the world point (edges included), triggers
// too; null when there is none. Where several overlap, the one made first wins.
BoxCollider2D* OverlapPoint(Vec2 point);
}  // namespace Physics2D
