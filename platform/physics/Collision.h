#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace tv {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0};        // points from the other collider towards the receiving one
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a collision callback receives. Valid for the duration of the call only.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the body it belongs to, or null for a static collider
  GameObject* gameObject = nullptr;  // the other collider's object
  // Velocity of the other side relative to the receiving one, taken before the step that
  // made the contact (so a landing reports its impact speed).
  Vec3 relativeVelocity{0};
  Vec3 impulse{0};  // total impulse the solver applied, towards the receiving side
  std::vector<ContactPoint> contacts;  // empty on exit

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace tv
