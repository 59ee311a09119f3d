/*
 * Finds the collider under a point by letting Box2D's tree propose candidates and testing each box
 * exactly. The poses are synced first, so objects moved since the last step are found where they
 * are now.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
// Box2D's polygons carry a thin skin; a point is tested against the box itself.
class PointQuery : public b2QueryCallback {
 public:
  explicit PointQuery(b2Vec2 p) : point_(p) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (!fixture->GetBody()->IsEnabled() || !Contains(*fixture)) return true;
    auto* collider = reinterpret_cast<BoxCollider2D*>(fixture->GetUserData().pointer);
    if (collider && (!found || collider->serial() < found->serial())) found = collider;
    // True keeps the query going; stopping at the first hit would leave the choice to the tree's
    // order.
    return true;
  }
  BoxCollider2D* found = nullptr;

 private:
  bool Contains(const b2Fixture& fixture) const {
    // The cast relies on BoxCollider2D::Attach creating polygons; another shape would be misread.
    const auto& box = *static_cast<const b2PolygonShape*>(fixture.GetShape());
    // Outside means in front of any edge: for a half width of 1, x = 1.5 gives 0.5, while x = 1
    // gives 0 and counts as inside.
    b2Vec2 local = b2MulT(fixture.GetBody()->GetTransform(), point_);
    for (int i = 0; i < box.m_count; ++i)
      if (b2Dot(box.m_normals[i], local - box.m_vertices[i]) > 0) return false;
    return true;
  }
  b2Vec2 point_;
};
}  // namespace

namespace Physics2D {

BoxCollider2D* OverlapPoint(Vec2 point) {
  PhysicsSystem* system = Physics();
  if (!system) return nullptr;
  system->SyncFromTransforms();
  PointQuery query({point.x, point.y});
  b2AABB area;
  area.lowerBound = {point.x, point.y};
  area.upperBound = {point.x, point.y};
  system->world().QueryAABB(&query, area);
  return query.found;
}

}  // namespace Physics2D
