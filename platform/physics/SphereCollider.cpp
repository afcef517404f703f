/*
 * Describes a sphere to the physics world, with bounds, Bullet shape and volume all sized by
 * scaledRadius so that they agree.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/physics/PhysicsRecords.h"

namespace tv {

TV_COMPONENT(SphereCollider) {
  t.inherit<Collider>(&Collider::describeFields);
  t.field("radius", &SphereCollider::radius);
}

namespace {
// A sphere stays round: the largest axis of the scale wins.
float scaledRadius(float r, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  // Radius 0.5 at scale (1, -3, 2) gives 1.5; the lower limit keeps a zero radius or scale from
  // giving an empty sphere.
  return std::max(std::abs(r) * std::max({s.x, s.y, s.z}), 1e-4f);
}
}  // namespace

Bounds SphereCollider::bounds() const {
  const Transform& t = transform();
  return {t.transformPoint(center), Vec3(scaledRadius(radius, t.lossyScale()))};
}

ShapeKey SphereCollider::shapeKey() const {
  return {center.x, center.y, center.z, radius};
}

void SphereCollider::buildShape(const Vec3& scale, PhysicsWorld&, ShapeHolder& out) const {
  auto s = std::make_unique<btSphereShape>(scaledRadius(radius, scale));
  // The raw pointer is taken before the move, which leaves s empty.
  out.shape = s.get();
  out.owned = std::move(s);
}

float SphereCollider::volume(const Vec3& scale) const {
  const float r = scaledRadius(radius, scale);
  // The factor is 4/3 pi.
  return 4.18879f * r * r * r;
}

}  // namespace tv
