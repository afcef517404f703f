/*
 * Works out one camera's view from its follow and look-at targets, keeping it in state_ and
 * writing it to the camera's own transform. The brain calls moveFree() and then settle() each
 * frame: the first damps freePosition_ toward the target, the second pulls the camera clear of
 * scenery and aims it. previousStateValid_ ties frames together: while it is false both steps land
 * undamped, and settle() sets it at its end.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/camera/CameraBrain.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace tv {

TV_COMPONENT(VirtualCamera) {
  t.field("priority", &VirtualCamera::priority);
  t.field("follow", &VirtualCamera::follow);
  t.field("lookAt", &VirtualCamera::lookAt);
  t.field("followOffset", &VirtualCamera::followOffset);
  t.field("bindingMode", &VirtualCamera::bindingMode);
  t.field("damping", &VirtualCamera::damping);
  t.field("yawDamping", &VirtualCamera::yawDamping);
  t.field("lookAtDamping", &VirtualCamera::lookAtDamping);
  t.field("lookAtOffset", &VirtualCamera::lookAtOffset);
  t.field("fieldOfView", &VirtualCamera::fieldOfView);
  t.field("nearClip", &VirtualCamera::nearClip);
  t.field("farClip", &VirtualCamera::farClip);
  t.field("blendIn", &VirtualCamera::blendIn);
  t.field("avoidObstacles", &VirtualCamera::avoidObstacles);
  t.method("SetPriority", &VirtualCamera::setPriority);
  t.method("Snap", &VirtualCamera::snap);
}

namespace {

// Indexed by the enum's value, so the order here must match CameraBinding.
constexpr const char* kBindingNames[] = {"lockToTargetWithWorldUp", "lockToTarget", "worldSpace"};

// Share of the remaining gap to close this frame so that `seconds` closes 99% of it,
// whatever the frame rate.
float dampFraction(float seconds, float dt) {
  // With seconds = 1, a step of 0.5 closes 1 - exp(-2.303) = 0.9 of the gap; two such steps leave
  // 0.1 * 0.1 = 0.01, the same as one step of 1. Zero seconds closes it all even when dt is 0.
  if (seconds <= 0) return 1;
  if (dt <= 0) return 0;
  return 1 - std::exp(-4.6051702f * dt / seconds);  // ln(100)
}

}  // namespace

void Codec<CameraBinding>::read(const json& j, CameraBinding& v, LoadContext& ctx,
                                const std::string& p) {
  if (j.is_string())
    for (int i = 0; i < 3; ++i)
      if (j.get<std::string>() == kBindingNames[i]) {
        v = static_cast<CameraBinding>(i);
        return;
      }
  ctx.fail(p, "lockToTargetWithWorldUp, lockToTarget or worldSpace", j);
}

json Codec<CameraBinding>::write(const CameraBinding& v) {
  return kBindingNames[static_cast<int>(v)];
}

void VirtualCamera::Awake() {
  world().system<CameraBrain>().add(*this);
}

void VirtualCamera::OnEnable() {
  // A fresh, higher number on every enable makes the latest camera win a tie in priority.
  activation_ = world().system<CameraBrain>().nextActivation();
  // Back from being off: start where the target is, not where it was.
  previousStateValid_ = false;
}

void VirtualCamera::OnDestroy() {
  if (auto* brain = world().findSystem<CameraBrain>()) brain->remove(*this);
}

bool VirtualCamera::isLive() const {
  const auto* brain = world().findSystem<CameraBrain>();
  return brain && brain->activeCamera() == this;
}

void VirtualCamera::OnTargetObjectWarped(GameObject& target, const Vec3& delta) {
  if (follow.get() != &target || !previousStateValid_) return;
  // Both positions move, since damping continues from freePosition_ while state_ is what others
  // read until the next settle().
  state_.position += delta;
  freePosition_ += delta;
}

Vec3 VirtualCamera::clearOfObstacles(const Vec3& from, const Vec3& to) const {
  PhysicsWorld* physics = world().findSystem<PhysicsWorld>();
  const Vec3 ray = to - from;
  const float length = glm::length(ray);
  // Too short a ray has no usable direction to divide out.
  if (!physics || length < 1e-4f) return to;
  const Vec3 dir = ray / length;
  // Only scenery blocks the view: anything with a body (the rider, its limbs) does not.
  const auto hit = physics->raycastFirst(from, dir, length + avoidObstacles,
                                         [](const RaycastHit& h) { return !h.rigidbody; });
  if (!hit) return to;
  // The ray runs past the camera by the margin, so a wall just behind it counts too. With length 6
  // and margin 0.5, a hit at 6.2 keeps 5.7 and pulls in; a hit at 0.3 keeps 0, which puts the
  // camera on the starting point.
  const float keep = std::max(0.0f, hit->distance - avoidObstacles);
  return keep < length ? from + dir * keep : to;
}

Quat VirtualCamera::bindingFrame(const Transform& target, float dt) {
  switch (bindingMode) {
    case CameraBinding::WorldSpace:
      return math::identity();
    case CameraBinding::LockToTarget: {
      const Quat r = target.rotation();
      // Without a valid previous state the old rotation means nothing, so the target's is taken
      // whole.
      trackedRotation_ =
          previousStateValid_ ? math::slerp(trackedRotation_, r, dampFraction(yawDamping, dt)) : r;
      return trackedRotation_;
    }
    case CameraBinding::LockToTargetWithWorldUp:
      break;
  }
  const Vec3 f = target.forward();
  // Looking straight up or down has no heading: keep the last one.
  float yaw = trackedYaw_;
  if (f.x * f.x + f.z * f.z > 1e-8f) yaw = std::atan2(f.x, f.z) * math::kRad2Deg;
  if (previousStateValid_)
    trackedYaw_ += math::deltaAngle(trackedYaw_, yaw) * dampFraction(yawDamping, dt);
  else
    trackedYaw_ = yaw;
  return math::euler(0, trackedYaw_, 0);
}

void VirtualCamera::moveFree(float dt) {
  Transform& own = transform();
  GameObject* f = follow.get();
  // Gives settle() a rotation to keep if the look-at point is too close to aim at.
  if (!previousStateValid_) state_.rotation = own.rotation();
  if (!f) return;
  const Quat frame = bindingFrame(f->transform(), dt);
  const Vec3 desired = f->transform().position() + frame * followOffset;
  if (previousStateValid_) {
    // The gap is measured in the binding frame, so damping.x acts sideways to the target and
    // damping.z along its heading, however it turns; the step is then rotated back to world axes.
    const Vec3 gap = glm::inverse(frame) * (desired - freePosition_);
    const Vec3 step{gap.x * dampFraction(damping.x, dt), gap.y * dampFraction(damping.y, dt),
                    gap.z * dampFraction(damping.z, dt)};
    freePosition_ += frame * step;
  } else {
    freePosition_ = desired;
  }
}

void VirtualCamera::settle(float dt, bool onScreen) {
  Transform& own = transform();
  GameObject* f = follow.get();
  GameObject* l = lookAt.get();
  if (f) {
    // Obstacles change only state_.position. freePosition_ stays unobstructed, so the next frame's
    // damping does not start from the pulled-in spot.
    state_.position = freePosition_;
    if (avoidObstacles > 0 && onScreen) {
      const Vec3 from = l ? l->transform().position() + lookAtOffset : f->transform().position();
      state_.position = clearOfObstacles(from, freePosition_);
    }
  } else {
    state_.position = own.position();
  }
  const Vec3 aim = l ? l->transform().position() + lookAtOffset - state_.position : Vec3(0);
  // A camera almost on top of its look-at point has no direction to turn to and keeps its last
  // rotation.
  if (l && math::sqrMagnitude(aim) > 1e-8f) {
    const Quat want = math::lookRotation(aim, kUp);
    state_.rotation = previousStateValid_
                          ? math::slerp(state_.rotation, want, dampFraction(lookAtDamping, dt))
                          : want;
  } else if (!l) {
    state_.rotation = own.rotation();
  }
  state_.fieldOfView = fieldOfView;
  state_.nearClip = nearClip;
  state_.farClip = farClip;
  // Set only here, so that after a snap both moveFree() and settle() of the same frame skip
  // damping.
  previousStateValid_ = true;
  // Position is written only when following and rotation only when looking at something; otherwise
  // the object's own transform is the input.
  if (f && own.position() != state_.position) own.setPosition(state_.position);
  if (l && own.rotation() != state_.rotation) own.setRotation(state_.rotation);
}

}  // namespace tv
