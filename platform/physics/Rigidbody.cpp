/*
 * Carries a component's fields and calls over to its Bullet body. Enabling hands the component to
 * PhysicsWorld and disabling takes it out again; rec_ links the two. Calls reach Bullet through
 * body(), which first brings the world and the body's settings up to date, and calls that push or
 * spin go through dynamicBody(), so they do nothing on an inactive or kinematic body. Vectors and
 * rotations are checked for non-finite numbers before they are stored. Without a body, getters
 * answer from the transform or with zero.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace tv {

TV_COMPONENT(Rigidbody) {
  t.field("mass", &Rigidbody::mass);
  t.field("drag", &Rigidbody::drag);
  t.field("angularDrag", &Rigidbody::angularDrag);
  t.field("useGravity", &Rigidbody::useGravity);
  t.field("isKinematic", &Rigidbody::isKinematic);
  t.field("freezePositionX", &Rigidbody::freezePositionX);
  t.field("freezePositionY", &Rigidbody::freezePositionY);
  t.field("freezePositionZ", &Rigidbody::freezePositionZ);
  t.field("freezeRotationX", &Rigidbody::freezeRotationX);
  t.field("freezeRotationY", &Rigidbody::freezeRotationY);
  t.field("freezeRotationZ", &Rigidbody::freezeRotationZ);
  t.field("centerOfMass", &Rigidbody::centerOfMass);
  t.field("continuous", &Rigidbody::continuous);
}

namespace {

// Angular velocity with the locked local axes taken out.
btVector3 withoutLockedSpin(const btRigidBody& body, const btVector3& w, int locks) {
  // The locks are about the body's own axes but w is in world axes, so w is turned into the body
  // frame, cut there and turned back. With the body turned 90 degrees about z and x locked, w =
  // (1, 2, 3) is (2, -1, 3) locally, becomes (0, -1, 3), and returns as (1, 0, 3).
  if (!(locks & RigidbodyConstraints::FreezeRotation)) return w;
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  btVector3 local = basis.transpose() * w;
  if (locks & RigidbodyConstraints::FreezeRotationX) local.setX(0);
  if (locks & RigidbodyConstraints::FreezeRotationY) local.setY(0);
  if (locks & RigidbodyConstraints::FreezeRotationZ) local.setZ(0);
  return basis * local;
}

}  // namespace

void Rigidbody::OnEnable() {
  world().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody::OnDisable() {
  // Unlike OnEnable, this has to cope with there being no PhysicsWorld to find.
  if (auto* p = world().findSystem<PhysicsWorld>()) p->removeBody(*this);
}

btRigidBody* Rigidbody::body() const {
  if (!rec_) return nullptr;
  PhysicsWorld& physics = *rec_->physics;
  physics.prepare();
  // rec_ is tested again because prepare() runs world code: the record may be gone or out of the
  // world by now, and the next line dereferences it.
  if (!rec_ || !rec_->inWorld) return nullptr;
  physics.applyBodySettings(*rec_);
  return rec_->body.get();
}

bool Rigidbody::dynamicBody() const {
  // body() comes first so that settings are applied even when the answer is false. A true result
  // also means rec_ and its body are non-null, which callers rely on when they dereference them.
  return body() && !isKinematic;
}

bool Rigidbody::refused(const char* what, const Vec3& v) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return false;
  if (!saidNonFinite_)
    world().log().info(fmt::format("Rigidbody on '{}': ignored a {} that is not a finite number",
                                   gameObject().path(), what));
  // Only the log line is limited to the first time; the value is refused on each call.
  saidNonFinite_ = true;
  return true;
}

bool Rigidbody::refused(const char* what, const Quat& q) {
  // Splits the four components over two vector checks, so a NaN in w alone is caught by the
  // second.
  return refused(what, Vec3(q.x, q.y, q.z)) || refused(what, Vec3(q.w));
}

Vec3 Rigidbody::velocity() const {
  btRigidBody* b = body();
  return b ? toVec3(b->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (refused("velocity", v)) return;
  if (!dynamicBody()) return;
  btRigidBody& b = *rec_->body;
  // Bullet applies the linear factor to forces and impulses but not to a velocity set directly, so
  // it is multiplied in here; an axis with factor 0 stays still.
  b.setLinearVelocity(toBt(v) * b.getLinearFactor());
  // A sleeping body is not moved by the step, so without this the new velocity would have no
  // effect until something else woke it.
  b.activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = body();
  return b ? toVec3(b->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (refused("angular velocity", w)) return;
  if (!dynamicBody()) return;
  btRigidBody& b = *rec_->body;
  b.setAngularVelocity(withoutLockedSpin(b, toBt(w), constraints()));
  b.activate(true);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
  btRigidBody* b = body();
  if (!b) return Vec3(0);
  // Linear velocity plus spin cross offset. Bullet wants the offset from the centre of mass, in
  // world axes: a spin of (0, 0, 2) at 3 m along x adds (0, 6, 0).
  return toVec3(b->getVelocityInLocalPoint(toBt(p) - b->getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const {
  btRigidBody* b = body();
  if (!b) return transform().position();
  const btTransform& t = b->getWorldTransform();
  // Bullet's origin is the centre of mass, so the rotated offset is taken off to get the object's
  // origin. With com (0, 1, 0) and an unrotated body at height 5, the result is height 4.
  return toVec3(t.getOrigin()) - toQuat(t.getRotation()) * rec_->com;
}

void Rigidbody::setPosition(const Vec3& p) {
  if (refused("position", p)) return;
  transform().setPosition(p);
  // The transform is written first; teleportBody is then told to bring the body along. An inactive
  // object gets the transform change alone.
  if (body()) rec_->physics->teleportBody(*rec_);
}

Quat Rigidbody::rotation() const {
  btRigidBody* b = body();
  return b ? glm::normalize(toQuat(b->getWorldTransform().getRotation())) : transform().rotation();
}

void Rigidbody::setRotation(const Quat& q) {
  if (refused("rotation", q)) return;
  transform().setRotation(q);
  if (body()) rec_->physics->teleportBody(*rec_);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  btRigidBody* b = body();
  return b ? toVec3(b->getCenterOfMassPosition()) : transform().position();
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
  if (refused("force", f)) return;
  if (!dynamicBody()) return;
  btRigidBody& b = *rec_->body;
  const btVector3 v = toBt(f);
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(v);
      break;
    case ForceMode::Acceleration:
      // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again: at
      // mass 4 an acceleration of 3 becomes a force of 12.
      b.applyCentralForce(v / b.getInvMass());
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(v);
      break;
    case ForceMode::VelocityChange:
      b.setLinearVelocity(b.getLinearVelocity() + v * b.getLinearFactor());
      break;
  }
  b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) {
  AddForce(rotation() * f, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
  if (refused("force", f) || refused("force position", p)) return;
  if (!dynamicBody()) return;
  btRigidBody& b = *rec_->body;
  // The lever arm from the centre of mass. A force off the centre also turns the body, in all four
  // modes.
  const btVector3 rel = toBt(p) - b.getCenterOfMassPosition();
  const btScalar m = 1 / b.getInvMass();
  switch (mode) {
    case ForceMode::Force:
      b.applyForce(toBt(f), rel);
      break;
    case ForceMode::Acceleration:
      b.applyForce(toBt(f) * m, rel);
      break;
    case ForceMode::Impulse:
      b.applyImpulse(toBt(f), rel);
      break;
    case ForceMode::VelocityChange:
      b.applyImpulse(toBt(f) * m, rel);
      break;
  }
  b.activate(true);
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
  if (refused("torque", t)) return;
  if (!dynamicBody()) return;
  btRigidBody& b = *rec_->body;
  const int locks = constraints();
  // For the mass-free modes: the torque that gives this angular acceleration.
  auto torqueFor = [&b](const btVector3& alpha) {
    const btMatrix3x3& basis = b.getWorldTransform().getBasis();
    // Torque is inertia times angular acceleration, and the inertia is diagonal only in the body
    // frame. An acceleration of 2 on an axis with inverse inertia 0.5 needs a torque of 4; an axis
    // with inverse inertia 0 gets none, which avoids a division by zero.
    const btVector3 local = basis.transpose() * alpha;
    const btVector3 inv = b.getInvInertiaDiagLocal();
    const btVector3 tau(inv.x() > 0 ? local.x() / inv.x() : 0,
                        inv.y() > 0 ? local.y() / inv.y() : 0,
                        inv.z() > 0 ? local.z() / inv.z() : 0);
    return basis * tau;
  };
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(toBt(t));
      break;
    case ForceMode::Acceleration:
      b.applyTorque(torqueFor(toBt(t)));
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(toBt(t));
      break;
    case ForceMode::VelocityChange:
      // Filters the sum, not just the added part, so spin already present about a locked axis goes
      // too.
      b.setAngularVelocity(withoutLockedSpin(b, b.getAngularVelocity() + toBt(t), locks));
      break;
  }
  b.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& t, ForceMode mode) {
  AddTorque(rotation() * t, mode);
}

void Rigidbody::MovePosition(const Vec3& p) {
  if (refused("position", p)) return;
  if (isKinematic)
    transform().setPosition(p);  // the next step moves it there, pushing
  else
    setPosition(p);
}

void Rigidbody::MoveRotation(const Quat& q) {
  if (refused("rotation", q)) return;
  if (isKinematic)
    transform().setRotation(q);
  else
    setRotation(q);
}

void Rigidbody::Sleep() {
  if (!dynamicBody()) return;
  btRigidBody& b = *rec_->body;
  // Velocities are cleared so that a later wake-up does not resume the old motion.
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (dynamicBody()) rec_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = body();
  return b && !isKinematic && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::setKinematic(bool kinematic) {
  isKinematic = kinematic;
  // Called for its side effect: the changed field reaches the Bullet body now instead of at its
  // next use.
  body();
}

void Rigidbody::setUseGravity(bool gravity) {
  useGravity = gravity;
  body();
}

int Rigidbody::constraints() const {
  namespace C = RigidbodyConstraints;
  return (freezePositionX ? C::FreezePositionX : 0) | (freezePositionY ? C::FreezePositionY : 0) |
         (freezePositionZ ? C::FreezePositionZ : 0) | (freezeRotationX ? C::FreezeRotationX : 0) |
         (freezeRotationY ? C::FreezeRotationY : 0) | (freezeRotationZ ? C::FreezeRotationZ : 0);
}

void Rigidbody::setConstraints(int f) {
  namespace C = RigidbodyConstraints;
  // Each flag becomes a bool, so 66 (2 + 64) locks position x and rotation z and clears the other
  // four.
  freezePositionX = f & C::FreezePositionX;
  freezePositionY = f & C::FreezePositionY;
  freezePositionZ = f & C::FreezePositionZ;
  freezeRotationX = f & C::FreezeRotationX;
  freezeRotationY = f & C::FreezeRotationY;
  freezeRotationZ = f & C::FreezeRotationZ;
  body();
}

void Rigidbody::removeRotationConstraints() {
  setConstraints(constraints() & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::freezeOnlyRotationZ() {
  // Masking keeps the position bits before z is added: 18 (position x, rotation x) becomes 66.
  setConstraints((constraints() & RigidbodyConstraints::FreezePosition) |
                 RigidbodyConstraints::FreezeRotationZ);
}

void Rigidbody::freezePositionAlongZ() {
  setConstraints(constraints() | RigidbodyConstraints::FreezePositionZ);
}

}  // namespace tv
