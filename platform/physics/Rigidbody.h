#pragma once

#include <optional>

#include "platform/engine/Codec.h"
#include "platform/engine/Component.h"

class btRigidBody;

namespace tv {

struct BodyRec;

// How AddForce and AddTorque apply their value.
enum class ForceMode {
  Force,           // over the coming step: dv = F * dt / m
  Acceleration,    // over the coming step, ignoring mass: dv = a * dt
  Impulse,         // at once: dv = J / m
  VelocityChange,  // at once, ignoring mass: dv = v
};

// Axis locks as flags, for setConstraints.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// A body that Bullet moves. Its colliders are those of its object and its children (down
// to the next body). The public fields may be changed at any time; the body picks the
// change up before its next use or step.
//
// Units: metres, seconds, kilograms; angular velocity in radians per second about world
// axes (rotations elsewhere are in degrees). Position locks are along world axes, rotation
// locks about the body's own axes.
class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;             // linear damping: v *= 1 / (1 + drag * dt) each step
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;  // moved by its transform only; pushes dynamic bodies
  bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
  // In the object's rotated, unscaled frame; empty: the colliders' volume-weighted centre.
  std::optional<Vec3> centerOfMass;
  bool continuous = false;  // swept collision detection, for fast small bodies

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);
  // The velocity of the body at a world point (spin included).
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  // The body's pose as physics holds it; setting it teleports the body and its transform.
  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 worldCenterOfMass() const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  // Kinematic bodies move there during the next step, pushing what is in the way; a
  // dynamic body is teleported.
  void MovePosition(const Vec3& p);
  void MoveRotation(const Quat& q);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void setKinematic(bool kinematic);
  void setUseGravity(bool gravity);
  int constraints() const;
  void setConstraints(int flags);    // RigidbodyConstraints flags; replaces every lock
  void removeRotationConstraints();  // position locks stay
  void freezeOnlyRotationZ();        // rotation locked about z only; position locks stay
  void freezePositionAlongZ();       // adds a lock along z

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Bullet turns one NaN into a body that is NaN for ever: such values are dropped here.
  bool refused(const char* what, const Vec3& v);
  bool refused(const char* what, const Quat& q);
  bool saidNonFinite_ = false;  // one debug line per body, not one per step
  friend class PhysicsWorld;
  // The Bullet body, up to date with the fields; null while the object is inactive.
  btRigidBody* body() const;
  bool dynamicBody() const;
  BodyRec* rec_ = nullptr;
};

// Content writes an empty centre of mass as null.
template <>
struct Codec<std::optional<Vec3>> {
  static void read(const json& j, std::optional<Vec3>& v, LoadContext& ctx, const std::string& p) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    Vec3 x{0};
    Codec<Vec3>::read(j, x, ctx, p);
    v = x;
  }
  static json write(const std::optional<Vec3>& v) {
    return v ? Codec<Vec3>::write(*v) : json(nullptr);
  }
};

}  // namespace tv
