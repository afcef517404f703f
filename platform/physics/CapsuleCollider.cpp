/*
 * Gives a capsule its world bounds, Bullet shape and volume. All three take their measures from
 * scaled(), so they agree under any scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/physics/PhysicsRecords.h"

namespace tv {

TV_COMPONENT(CapsuleCollider) {
  t.inherit<Collider>(&Collider::describeFields);
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
  t.field("direction", &CapsuleCollider::direction);
}

// The larger cross scale sets the radius, since the caps must stay round. Radius 0.5 and height 2
// along y at scale (1, 2, 3) give r = 1.5 and a straight part of 4 - 3 = 1; a height below the two
// caps leaves a sphere.
void CapsuleCollider::scaled(const Vec3& scale, float& r, float& straight) const {
  const Vec3 s = glm::abs(scale);
  const int a = axis();
  const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  r = std::max(std::abs(radius) * across, 1e-4f);
  straight = std::max(std::abs(height) * s[a] - 2 * r, 0.0f);
}

Bounds CapsuleCollider::bounds() const {
  const Transform& t = transform();
  float r, straight;
  scaled(t.lossyScale(), r, straight);
  Vec3 unit{0};
  unit[axis()] = 1;
  const Vec3 dir = t.rotation() * unit;
  // Half the straight part projected on each world axis, plus the radius.
  return {t.transformPoint(center), glm::abs(dir) * (straight * 0.5f) + Vec3(r)};
}

ShapeKey CapsuleCollider::shapeKey() const {
  return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
}

void CapsuleCollider::buildShape(const Vec3& scale, PhysicsWorld&, ShapeHolder& out) const {
  float r, straight;
  scaled(scale, r, straight);
  std::unique_ptr<btCapsuleShape> c;
  // Bullet's height is the straight part alone, and its plain capsule stands along y.
  switch (axis()) {
    case 0:
      c = std::make_unique<btCapsuleShapeX>(r, straight);
      break;
    case 2:
      c = std::make_unique<btCapsuleShapeZ>(r, straight);
      break;
    default:
      c = std::make_unique<btCapsuleShape>(r, straight);
      break;
  }
  out.shape = c.get();
  out.owned = std::move(c);
}

float CapsuleCollider::volume(const Vec3& scale) const {
  float r, straight;
  scaled(scale, r, straight);
  return 3.14159265f * r * r * straight + 4.18879f * r * r * r;
}

}  // namespace tv
