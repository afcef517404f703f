#pragma once

// Conversions between our maths types and Bullet's. Only the physics sources include this.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"

namespace tv {

inline btVector3 toBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vec3 toVec3(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat toQuat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(const Vec3& p, const Quat& q) {
  return btTransform(toBt(q), toBt(p));
}

}  // namespace tv
