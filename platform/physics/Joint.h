#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace tv {

struct JointRec;
template <typename T>
class TypeBuilder;

// Base of the joints: ties the Rigidbody on this object to the one on `connectedBody`
// (or to its place in the world when that is empty) at `anchor`.
class Joint : public Component {
 public:
  ObjectHandle connectedBody;
  Vec3 anchor{0};                // in this object's local space
  Vec3 axis{1, 0, 0};            // main axis, local
  bool enableCollision = false;  // whether the two bodies still collide with each other

  void OnEnable() override;
  void OnDisable() override;
  static void describeFields(TypeBuilder<Joint>& t);

 protected:
  friend class PhysicsWorld;
  // The Bullet constraint; frames are the joint's pose in each body's frame, x along
  // `axis`. `b` is null for a joint fixed to the world (then frameB is the world pose).
  virtual std::unique_ptr<btTypedConstraint> build(btRigidBody& a, const btTransform& frameA,
                                                   btRigidBody* b,
                                                   const btTransform& frameB) const = 0;
  // A frame turned so that x follows `axis` and y follows `secondary` as near as it can.
  static void axisFrame(btTransform& frame, const Vec3& axis, const Vec3& secondary);

 private:
  JointRec* rec_ = nullptr;
};

}  // namespace tv
