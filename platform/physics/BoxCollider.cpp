/*
 * Gives a box its world bounds, its Bullet shape and its volume. Sizes are taken as absolute
 * values, so a negative size or scale does no harm to them.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/physics/PhysicsRecords.h"

namespace tv {

TV_COMPONENT(BoxCollider) {
  t.inherit<Collider>(&Collider::describeFields);
  t.field("size", &BoxCollider::size);
}

Bounds BoxCollider::bounds() const {
  return worldBox(center, glm::abs(size) * 0.5f);
}

ShapeKey BoxCollider::shapeKey() const {
  return {center.x, center.y, center.z, size.x, size.y, size.z};
}

void BoxCollider::buildShape(const Vec3& scale, PhysicsWorld&, ShapeHolder& out) const {
  // The floor gives a flat box some thickness: a size of (2, 0, 2) becomes half extents (1,
  // 0.0001, 1).
  const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // A margin larger than the box would round it off into a smaller shape.
  box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
  out.shape = box.get();
  out.owned = std::move(box);
}

float BoxCollider::volume(const Vec3& scale) const {
  const Vec3 s = glm::abs(size * scale);
  return s.x * s.y * s.z;
}

}  // namespace tv
