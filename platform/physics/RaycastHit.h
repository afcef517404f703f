#pragma once

#include "platform/engine/Math.h"

namespace tv {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  float distance = 0;
  Vec3 point{0};
  Vec3 normal{0};
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the body the collider belongs to, if any
  GameObject* gameObject = nullptr;  // the collider's object
  int triangleIndex = -1;            // mesh colliders only

  // What a probe reads after a miss: distance 0, point and normal at zero, no collider.
  static RaycastHit miss() { return {}; }
};

}  // namespace tv
