#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/physics/Bounds.h"

namespace tv {

class PhysicsWorld;
class Rigidbody;
struct ColliderRec;
struct ShapeHolder;
template <typename T>
class TypeBuilder;

// Every number a collider's shape depends on; when it changes the shape is rebuilt.
using ShapeKey = std::array<float, 12>;

// Base of every collider. A collider on the object of a Rigidbody or on one of its
// children belongs to that body (solid ones join its compound, keeping their offset);
// without a body it is static, though its transform may still be moved.
//
// Contacts are reported after each physics step to every component of the collider's
// object and of its body's object, disabled components included (a disabled behaviour can
// enable itself on contact), never to objects being destroyed.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0};  // in the object's local space, scaled with it
  // Averaged with the other side's, as in common engines. A body takes both from its first
  // solid collider.
  float friction = 0.6f;
  float bounciness = 0;

  // World-space box around the collider, from its current transform.
  virtual Bounds bounds() const = 0;
  Vec3 ClosestPointOnBounds(const Vec3& point) const { return bounds().closestPoint(point); }
  // The body this collider moves with, or null.
  Rigidbody* attachedRigidbody() const;

  // A collider of a body or a character controller takes up edits of its fields at the
  // next step by itself; a static one is only looked at again when moved, or when told so
  // here, which keeps a still park free.
  void fieldsChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void describeFields(TypeBuilder<Collider>& t);

  enum class Role { Shape, Controller, Wheel };

 protected:
  friend class PhysicsWorld;
  virtual Role role() const { return Role::Shape; }
  virtual ShapeKey shapeKey() const = 0;
  // The Bullet shape at this world scale, centre excluded; `out` stays empty when there
  // is nothing to collide with.
  virtual void buildShape(const Vec3& scale, PhysicsWorld& physics, ShapeHolder& out) const = 0;
  // Volume at this scale, which weighs the collider's share of its body's mass.
  virtual float volume(const Vec3& scale) const = 0;

  // Helpers for bounds: the world box around a local box (centre, half size) of this object.
  Bounds worldBox(const Vec3& localCenter, const Vec3& localHalf) const;

  ColliderRec* rec_ = nullptr;  // set while the physics world holds this collider
};

}  // namespace tv
