#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace tv {

struct BodyRec;

struct WheelHit {
  Vec3 point{0};
  Vec3 normal{0};
  Vec3 forwardDir{0};
  Vec3 sidewaysDir{0};
  float force = 0;         // suspension force, newtons
  float forwardSlip = 0;   // contact speed along the wheel, m/s
  float sidewaysSlip = 0;  // contact speed across the wheel, m/s
  Collider* collider = nullptr;
};

// A ray-cast wheel: a spring and damper along the object's down axis, and tyre grip that
// drives, brakes and holds the body against sliding sideways. It pushes the Rigidbody it
// belongs to and never collides itself.
class WheelCollider : public Collider {
 public:
  float mass = 20;
  float radius = 0.5f;
  float suspensionDistance = 0.3f;  // travel from full extension to full compression
  float spring = 35000;             // N per m
  float damper = 4500;              // N per m/s
  float targetPosition = 0.5f;      // rest point of the travel: 0 extended, 1 compressed
  float forceAppPointDistance = 0;  // height above the contact where the spring pushes
  float forwardStiffness = 1;       // grip along and across the wheel, times the load
  float sidewaysStiffness = 1;
  float motorTorque = 0;  // N m, positive drives forward
  float brakeTorque = 0;  // N m
  // Share of the wheel's load that holds back its rolling, as a brake would: a let-go board
  // slows to a stop on its wheels rather than rolling on with only the air to stop it.
  float rollingResistance = 0;
  float steerAngle = 0;  // degrees about the object's up axis

  bool isGrounded() const { return grounded_; }
  float rpm() const { return rpm_; }
  // Where the wheel's visual sits: the end of the suspension, steered and spinning.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  bool GetGroundHit(WheelHit& hit) const;
  Bounds bounds() const override;

  // Called by the physics step for all the wheels of one body: cast their rays, then push.
  static void simulate(PhysicsWorld& physics, BodyRec& body, float dt);

 protected:
  Role role() const override { return Role::Wheel; }
  ShapeKey shapeKey() const override;
  void buildShape(const Vec3&, PhysicsWorld&, ShapeHolder&) const override {}
  float volume(const Vec3&) const override { return 0; }

 private:
  bool probe(PhysicsWorld& physics, BodyRec& body);
  void roll(float forwardSpeed, float dt);
  float scaledRadius() const;
  float travel() const;
  bool grounded_ = false;
  float extension_ = -1;  // mount to wheel centre; below 0 before the first step
  float spin_ = 0;        // degrees
  float rpm_ = 0;
  WheelHit hit_;
};

}  // namespace tv
