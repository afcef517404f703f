/*
 * Moves a capsule by sweeping it through the physics world instead of simulating it. Move first
 * pushes the capsule out of what overlaps it, then goes up, across and down in turn, sliding along
 * what it meets, and records contacts in flags_ and the distance really covered in velocity_.
 * SimpleMove adds gravity on top, through fallSpeed_, which Move clears on ground contact.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace tv {

TV_COMPONENT(CharacterController) {
  t.inherit<Collider>(&Collider::describeFields);
  t.field("radius", &CharacterController::radius);
  t.field("height", &CharacterController::height);
  t.field("slopeLimit", &CharacterController::slopeLimit);
  t.field("stepOffset", &CharacterController::stepOffset);
  t.field("skinWidth", &CharacterController::skinWidth);
  t.field("minMoveDistance", &CharacterController::minMoveDistance);
}

void CharacterController::scaled(const Vec3& scale, float& r, float& straight) const {
  const Vec3 s = glm::abs(scale);
  r = std::max(std::abs(radius) * std::max(s.x, s.z), 1e-3f);
  straight = std::max(std::abs(height) * s.y - 2 * r, 0.0f);
}

ShapeKey CharacterController::shapeKey() const {
  return {center.x, center.y, center.z, radius, height};
}

void CharacterController::buildShape(const Vec3& scale, PhysicsWorld&, ShapeHolder& out) const {
  float r, straight;
  scaled(scale, r, straight);
  auto c = std::make_unique<btCapsuleShape>(r, straight);
  out.shape = c.get();
  out.owned = std::move(c);
}

Bounds CharacterController::bounds() const {
  float r, straight;
  scaled(transform().lossyScale(), r, straight);
  return {transform().transformPoint(center), Vec3(r, r + straight * 0.5f, r)};
}

int CharacterController::Move(const Vec3& motion) {
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    // Bullet would carry the NaN into the mover's position for good.
    world().log().info(
        fmt::format("CharacterController on '{}': ignored a move that is not a "
                    "finite number",
                    gameObject().path()));
    return 0;
  }
  PhysicsWorld& physics = world().system<PhysicsWorld>();
  physics.prepare();
  // Handed to each query below so the capsule does not hit its own object.
  const btCollisionObject* self = rec_ ? rec_->object.get() : nullptr;
  float r, straight;
  scaled(transform().lossyScale(), r, straight);
  const Vec3 start = transform().transformPoint(center);
  const float dt = static_cast<float>(world().time().inFixedStep ? world().time().fixedDeltaTime
                                                                 : world().time().deltaTime);
  if (math::magnitude(motion) < minMoveDistance) {
    velocity_ = Vec3(0);
    // The flags of the last full move stand, so a tiny motion does not lose the ground.
    return flags_;
  }
  const bool wasGrounded = isGrounded();
  // Least upward part of a walkable normal: a limit of 45 degrees gives about 0.707.
  const float walkable = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * math::kDeg2Rad);
  const float gap = std::clamp(skinWidth * 0.1f, 1e-4f, 0.01f);
  int flags = None;
  Vec3 pos = start;

  // Out of anything that moved into us since the last move.
  for (int i = 0; i < 4; ++i) {
    // Asked again after each push, since leaving one body may press into another. Depths up to a
    // quarter of the skin are tolerated.
    const auto pushes = physics.capsulePenetrations(r, straight, pos, self);
    Vec3 out{0};
    for (const auto& [n, depth] : pushes)
      if (depth > skinWidth * 0.25f) out += n * depth;
    if (math::magnitude(out) < 1e-5f) break;
    pos += out;
  }

  // Resting on the edge of a step turns the contact normal away from up; the step still
  // holds the capsule when it is no higher than a step and what lies past it is walkable.
  const float foot = start.y - straight * 0.5f - r;
  auto ledge = [&](const Vec3& point) {
    if (point.y - foot > stepOffset + gap) return false;
    Vec3 away = point - pos;
    away.y = 0;
    away = math::normalizeSafe(away);
    // Looks down from just past the contact, 2 cm further out and 5 cm above, to find the surface
    // behind the edge.
    const auto below = physics.raycastExcluding(point + away * 0.02f + Vec3(0, 0.05f, 0),
                                                Vec3(0, -1, 0), 0.1f, nullptr, self);
    return below && below->normal.y >= walkable;
  };
  // Sweeps along `delta`, sliding over what it meets. On the way down, walkable ground
  // ends the move; walls never lift the capsule.
  auto slide = [&](Vec3 delta, bool down) {
    for (int i = 0; i < 4 && math::magnitude(delta) > 1e-6f; ++i) {
      const auto hit = physics.sweepCapsule(r, straight, pos, pos + delta, self);
      if (!hit) {
        pos += delta;
        return;
      }
      const float len = math::magnitude(delta);
      const Vec3 dir = delta / len;
      // Stops short by the gap so the next sweep does not begin in contact; never negative, so a
      // near hit does not move the capsule back.
      const float moved = std::max(0.0f, hit->fraction * len - gap);
      pos += dir * moved;
      const Vec3 n = hit->normal;
      const bool ground = (n.y >= walkable && n.y > 0.01f) || (down && ledge(hit->point));
      flags |= ground ? Below : (n.y < -0.7f ? Above : Sides);
      if (down && ground) return;
      delta = dir * (len - moved);
      delta -= n * glm::dot(delta, n);
      // Sliding on a steep slope turns sideways motion upwards: a delta of (1, 0, 0) against the
      // normal (-0.8, 0.6, 0) becomes (0.36, 0.48, 0), and the clamp takes away the 0.48.
      if (!ground) delta.y = std::min(delta.y, 0.0f);
    }
  };
  const float vertical = motion.y;
  const Vec3 across(motion.x, 0, motion.z);
  const bool goesAcross = math::magnitude(across) > 1e-6f;
  // Steps: lift by the step height, go across, then come back down onto what is there.
  const float lift = goesAcross && wasGrounded ? std::max(stepOffset, 0.0f) : 0.0f;
  float raised = 0;
  if (vertical > 0 || lift > 0) {
    const float before = pos.y;
    slide(Vec3(0, std::max(vertical, 0.0f) + lift, 0), false);
    // Only the height owed to the step lift. With 0.2 of upward motion and a lift of 0.3, a
    // ceiling that stops the rise at 0.4 leaves 0.2 to take back.
    raised = std::max(0.0f, pos.y - before - std::max(vertical, 0.0f));
  }
  if (goesAcross) slide(across, false);
  // Undoes the lift and adds the downward motion asked for, so a capsule that met no step ends at
  // its own level.
  const float drop = raised + std::max(-vertical, 0.0f);
  if (drop > 0) slide(Vec3(0, -drop, 0), true);

  flags_ = flags;
  if (flags_ & Below) fallSpeed_ = 0;
  velocity_ = dt > 0 ? (pos - start) / dt : Vec3(0);
  // pos is the capsule's centre, not the object's origin, so the displacement is added.
  transform().setPosition(transform().position() + (pos - start));
  if (rec_) physics.moveControllerObject(*rec_);
  return flags_;
}

bool CharacterController::SimpleMove(const Vec3& speed) {
  const float dt = static_cast<float>(world().time().inFixedStep ? world().time().fixedDeltaTime
                                                                 : world().time().deltaTime);
  // Ground contact in Move restarts the fall from zero. A motion below minMoveDistance returns
  // before that, so the speed builds up over calls until the move is large enough to run.
  fallSpeed_ += world().system<PhysicsWorld>().gravity().y * dt;
  Move(Vec3(speed.x, fallSpeed_, speed.z) * dt);
  return isGrounded();
}

}  // namespace tv
