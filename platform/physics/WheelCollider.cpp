/*
 * Simulates ray-cast wheels, one body at a time. Each step, simulate first probes every wheel of
 * the body for its ground contact and suspension extension, then solves the spring loads of the
 * grounded wheels together, and last turns each load into a push, side grip, drive and braking on
 * the rigid body. Loads come first because they cap the grip. Contact, extension, spin and rpm
 * stay in the component between steps, and the pose, hit and bounds queries read them without
 * casting again.
 */
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tv {

TV_COMPONENT(WheelCollider) {
  t.inherit<Collider>(&Collider::describeFields);
  t.field("mass", &WheelCollider::mass);
  t.field("radius", &WheelCollider::radius);
  t.field("suspensionDistance", &WheelCollider::suspensionDistance);
  t.field("spring", &WheelCollider::spring);
  t.field("damper", &WheelCollider::damper);
  t.field("targetPosition", &WheelCollider::targetPosition);
  t.field("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
  t.field("forwardStiffness", &WheelCollider::forwardStiffness);
  t.field("sidewaysStiffness", &WheelCollider::sidewaysStiffness);
  t.field("motorTorque", &WheelCollider::motorTorque);
  t.field("brakeTorque", &WheelCollider::brakeTorque);
  t.field("rollingResistance", &WheelCollider::rollingResistance);
  t.field("steerAngle", &WheelCollider::steerAngle);
}

ShapeKey WheelCollider::shapeKey() const {
  return {center.x, center.y, center.z, radius};
}

// The floor of 1e-3 keeps the divisions by radius in roll and simulate finite, and abs accepts a
// mirrored scale.
float WheelCollider::scaledRadius() const {
  return std::max(std::abs(radius * transform().lossyScale().y), 1e-3f);
}

float WheelCollider::travel() const {
  return std::max(std::abs(suspensionDistance * transform().lossyScale().y), 0.0f);
}

// Leaves extension_ as it was when the wheel is inactive. A miss sets it to full travel, so the
// wheel hangs.
bool WheelCollider::probe(PhysicsWorld& physics, BodyRec& body) {
  grounded_ = false;
  if (!isActiveAndEnabled()) return false;
  const Transform& t = transform();
  const float r = scaledRadius(), s = travel();
  const Vec3 mount = t.transformPoint(center);
  const Vec3 down = -t.up();
  // The ray spans the full travel plus the radius, so it reaches the lowest point the tyre can
  // touch. The wheel's own body is excluded.
  auto hit = physics.raycastExcluding(mount, down, s + r, &body, nullptr);
  if (!hit) {
    extension_ = s;
    return false;
  }
  grounded_ = true;
  // With radius 0.5 and travel 0.3, a hit at 0.65 gives an extension of 0.15; a hit nearer than
  // 0.5 clamps to 0, fully compressed.
  extension_ = std::clamp(hit->distance - r, 0.0f, s);
  const float load = hit_.force;  // kept while the body sleeps and nothing is solved
  hit_ = {};
  hit_.force = load;
  hit_.point = hit->point;
  hit_.normal = hit->normal;
  hit_.collider = hit->collider;
  return true;
}

void WheelCollider::roll(float forwardSpeed, float dt) {
  const float omega = forwardSpeed / scaledRadius();  // rad/s
  // The factor is 60 / (2 pi). At 5 m/s on a 0.5 m radius, omega is 10 rad/s and rpm_ about 95.5.
  rpm_ = omega * 9.5492966f;
  spin_ = std::fmod(spin_ + omega * math::kRad2Deg * dt, 360.0f);
}

namespace {

// Solves a x = b in place by elimination with partial pivoting; false when singular.
bool solve(std::vector<double>& a, std::vector<double>& b, size_t n) {
  // Both a and b are overwritten; on success b holds x. Swapping in the row with the largest pivot
  // keeps the factors f at or below 1 in size, which limits rounding error.
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::abs(a[r * n + c]) > std::abs(a[p * n + c])) p = r;
    if (std::abs(a[p * n + c]) < 1e-12) return false;
    if (p != c) {
      for (size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[p * n + k]);
      std::swap(b[c], b[p]);
    }
    for (size_t r = c + 1; r < n; ++r) {
      const double f = a[r * n + c] / a[c * n + c];
      for (size_t k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
      b[r] -= f * b[c];
    }
  }
  // Back substitution from the last row up. The test comes before the decrement, so the unsigned
  // counter stops after row 0.
  for (size_t c = n; c-- > 0;) {
    for (size_t k = c + 1; k < n; ++k) b[c] -= a[c * n + k] * b[k];
    b[c] /= a[c * n + c];
  }
  return true;
}

// The solve's buffers, kept from step to step so that a step allocates nothing.
struct WheelScratch {
  std::vector<WheelCollider*> on;
  std::vector<btVector3> r, up, spin;
  std::vector<double> a, rhs, d, load, am, bm;
  std::vector<size_t> idx;
  std::vector<bool> free;
};

}  // namespace

void WheelCollider::simulate(PhysicsWorld& physics, BodyRec& body, float dt) {
  // Shared by all bodies stepped on this thread, so it still holds the last body's values: each
  // buffer must be cleared, resized and rewritten before it is read.
  static thread_local WheelScratch scratch;
  auto& [on, r, up, spin, a, rhs, d, load, am, bm, idx, free] = scratch;
  on.clear();
  for (ColliderRec* rec : body.wheels) {
    auto* w = static_cast<WheelCollider*>(rec->collider);
    if (w->probe(physics, body)) on.push_back(w);
  }
  btRigidBody& b = *body.body;
  const bool pushable = !body.rb->isKinematic && b.getInvMass() > 0;
  for (ColliderRec* rec : body.wheels)
    if (auto* w = static_cast<WheelCollider*>(rec->collider); !w->grounded_ || !pushable) {
      // One rpm is 6 degrees per second, so 60 rpm turns the wheel 360 degrees in a second.
      w->rpm_ *= 0.98f;  // a free wheel slows down by itself
      w->spin_ = std::fmod(w->spin_ + w->rpm_ * 6.0f * dt, 360.0f);
    }
  if (!pushable || on.empty()) return;
  // This must come before the activity test below, or torque set on a sleeping body would have no
  // effect.
  for (WheelCollider* w : on)
    if (w->motorTorque != 0 || w->brakeTorque != 0) b.activate();  // a driven wheel wakes it
  if (!b.isActive()) return;

  // The springs and dampers are solved together for the end of the step (backward Euler),
  // so a stiff suspension under a light body neither blows up nor jitters, and at rest each
  // wheel carries exactly what its spring says.
  const size_t n = on.size();
  // The step is a divisor in the grip forces, so it is kept above zero.
  const double h = std::max(dt, 1e-4f);
  const btVector3 com = b.getCenterOfMassPosition();
  const btMatrix3x3& invI = b.getInvInertiaTensorWorld();
  const btVector3 linFactor = b.getLinearFactor();
  // Velocity change that the forces and torques already gathered on the body, plus gravity, will
  // cause this step. The springs are solved against the resulting speed, not the current one.
  const btVector3 dvLin = (b.getTotalForce() * b.getInvMass() + b.getGravity() * linFactor) * h;
  const btVector3 dwAng = invI * b.getTotalTorque() * h;
  r.resize(n);
  up.resize(n);
  spin.resize(n);
  a.resize(n * n);
  rhs.resize(n);
  d.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const WheelCollider& w = *on[i];
    r[i] = toBt(w.hit_.point) - com;
    up[i] = toBt(w.transform().up());
    // Change in angular velocity per unit impulse along this wheel's up axis at its contact.
    spin[i] = invI * r[i].cross(up[i]);
  }
  for (size_t i = 0; i < n; ++i) {
    const WheelCollider& w = *on[i];
    // The length at which the spring is slack: travel 0.3 with targetPosition 0.5 gives 0.15. At
    // extension 0.10 a spring of 35000 then pushes with 1750 N.
    const double rest = w.travel() * (1 - std::clamp(w.targetPosition, 0.0f, 1.0f));
    const double k = std::max(w.spring, 0.0f), c = std::max(w.damper, 0.0f);
    // With end-of-step speed v, the force is k * (rest - extension - h * v) - c * v. Gathering the
    // v terms gives this factor: 4500 + 0.02 * 35000 = 5200 for a 0.02 s step.
    d[i] = c + h * k;
    const btVector3 v = b.getVelocityInLocalPoint(r[i]);
    // Speed of the contact along up at the end of the step if no wheel pushed.
    const double u = v.dot(up[i]) + (dvLin + dwAng.cross(r[i])).dot(up[i]);
    rhs[i] = k * (rest - w.extension_) - d[i] * u;
    for (size_t j = 0; j < n; ++j) {
      // Velocity gained at contact i per unit impulse from wheel j. These cross terms are why the
      // wheels need one joint solve: a push at one corner moves the others too.
      const btVector3 dv = up[j] * b.getInvMass() * linFactor + spin[j].cross(r[i]);
      a[i * n + j] = (i == j ? 1.0 : 0.0) + h * d[i] * dv.dot(up[i]);
    }
  }
  // Springs push and never pull: wheels that would pull are let go and the rest solved again.
  free.assign(n, false);
  load.assign(n, 0);
  // Only the most negative wheel is released per round, since dropping it changes the loads of the
  // rest and may turn another pull back into a push.
  for (size_t round = 0; round < n; ++round) {
    idx.clear();
    for (size_t i = 0; i < n; ++i)
      if (!free[i]) idx.push_back(i);
    const size_t m = idx.size();
    am.resize(m * m);
    bm.resize(m);
    for (size_t p = 0; p < m; ++p) {
      bm[p] = rhs[idx[p]];
      for (size_t q = 0; q < m; ++q) am[p * m + q] = a[idx[p] * n + idx[q]];
    }
    // Zeroed first, so released wheels carry nothing and a singular system leaves every load at
    // zero.
    std::fill(load.begin(), load.end(), 0.0);
    if (m == 0 || !solve(am, bm, m)) break;
    size_t worst = n;
    for (size_t p = 0; p < m; ++p) {
      load[idx[p]] = bm[p];
      if (bm[p] < 0 && (worst == n || bm[p] < load[worst])) worst = idx[p];
    }
    if (worst == n) break;
    free[worst] = true;
  }

  // Grip: enough to stop each contact sliding this step, shared among the wheels on the
  // ground, and no more than its load allows.
  for (size_t i = 0; i < n; ++i) {
    WheelCollider& w = *on[i];
    // The last round can release a wheel without solving again, which leaves its negative load in
    // place, so it is cut to zero here.
    const float f = static_cast<float>(std::max(load[i], 0.0));
    w.hit_.force = f;
    const Vec3 upi = toVec3(up[i]);
    // The push acts at the contact raised by forceAppPointDistance; applyForce takes the point
    // relative to the centre of mass.
    b.applyForce(up[i] * f, toBt(w.hit_.point + upi * w.forceAppPointDistance) - com);

    const Vec3 nrm = w.hit_.normal;
    const Quat steer = w.transform().rotation() * math::euler(0, w.steerAngle, 0);
    // Flattened onto the ground plane, so drive and brake forces do not push into or lift off a
    // slope.
    const Vec3 fwd = math::normalizeSafe(math::projectOnPlane(steer * kForward, nrm));
    const Vec3 side = math::normalizeSafe(glm::cross(nrm, fwd));
    // applyForce only gathers forces and leaves the velocity alone, so each wheel sees the same
    // motion whatever its place in the loop.
    const Vec3 pv = toVec3(b.getVelocityInLocalPoint(r[i]));
    const float vf = glm::dot(pv, fwd), vs = glm::dot(pv, side);
    // Effective mass at the contact along dir, divided by the number of grounded wheels. Without
    // the division, four wheels would each cancel the whole slide and together overshoot it.
    auto massAlong = [&](const Vec3& dir) {
      const btScalar inv = b.computeImpulseDenominator(toBt(w.hit_.point), toBt(dir));
      return inv > 0 ? 1 / (inv * static_cast<float>(n)) : 0.0f;
    };
    const float sideGrip = f * w.sidewaysStiffness;
    const float lateral =
        std::clamp(-vs * massAlong(side) / static_cast<float>(h), -sideGrip, sideGrip);
    float longitudinal = w.motorTorque / w.scaledRadius();
    const float hold =
        std::max(w.brakeTorque, 0.0f) / w.scaledRadius() + std::max(w.rollingResistance, 0.0f) * f;
    if (hold > 0) {
      // Capped at the force that brings the contact to rest this step, so braking cannot reverse
      // the motion: 0.1 m/s with a mass share of 5 over 0.02 s allows 25 N at most.
      const float brake = std::min(hold, std::abs(vf) * massAlong(fwd) / static_cast<float>(h));
      longitudinal -= vf > 0 ? brake : -brake;
    }
    const float forwardGrip = f * w.forwardStiffness;
    // Drive and brake share one limit, so a wheel with no load can pass on neither.
    longitudinal = std::clamp(longitudinal, -forwardGrip, forwardGrip);
    b.applyForce(toBt(fwd * longitudinal + side * lateral), r[i]);
    w.hit_.forwardDir = fwd;
    w.hit_.sidewaysDir = side;
    w.hit_.forwardSlip = vf;
    w.hit_.sidewaysSlip = vs;
    w.roll(vf, dt);
  }
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  // Before the first probe the wheel is posed at full extension.
  const float ext = extension_ < 0 ? travel() : extension_;
  position = t.transformPoint(center) - t.up() * ext;
  // Spin is applied first, about the wheel's own axle, and steering then turns the spinning wheel.
  rotation = t.rotation() * math::euler(0, steerAngle, 0) * math::angleAxis(spin_, kRight);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  // In the air, hit is left untouched, so callers must check the result.
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

Bounds WheelCollider::bounds() const {
  Vec3 p;
  Quat q;
  GetWorldPose(p, q);
  return {p, Vec3(scaledRadius())};
}

}  // namespace tv
