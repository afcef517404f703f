/*
 * Moves the transform directly instead of through a physics body. Awake creates the input, Start
 * fetches the animator and aims the cameras at the rider, and each FixedUpdate leans onto the
 * slope, snaps to the ground, then turns, advances and, off the ground, falls. fallSpeed carries
 * the fall from step to step.
 */
#include "skater/ControllSkate.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/engine/World.h"
#include "platform/physics/RaycastHit.h"
#include "skater/EarlyRide.h"

namespace tv {

void ControllSkate::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  early::enable(world(), *playerInput);
}

void ControllSkate::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void ControllSkate::Start() {
  animCon = early::skaterAnimator(world());
  for (const char* n : {"CM vcam1", "CM vcam2", "CM vcam3"})
    if (GameObject* o = world().find(n))
      if (auto* v = o->getComponent<VirtualCamera>()) {
        v->setFollow(&gameObject());
        v->setLookAt(&gameObject());
      }
}

void ControllSkate::FixedUpdate() {
  const float dt = early::step(world());
  Transform& t = transform();
  RaycastHit h;
  if (early::probe(*this, t.position() + t.up() + t.forward(), -t.up(), 3, h))
    t.setRotation(math::fromToRotation(t.up(), h.normal) * t.rotation());
  // Starts 1 above the position and reaches 2.4, so ground up to 1.4 below still counts.
  const bool ground = early::probe(*this, t.position() + Vec3(0, 1, 0) + t.forward() * 0.1f,
                                   Vec3(0, -1, 0), 2.4f, h);
  if (ground) {
    Vec3 p = t.position();
    // A hit at height 0.4 puts the rider at 0.1, one at 0.5 puts it at 0.6.
    p.y = h.point.y <= 0.46f ? h.point.y - 0.3f : h.point.y + 0.1f;
    t.setPosition(p);
    fallSpeed = 0;
    early::setBool(animCon.get(), "isFall", false);
  }
  const Vec2 m = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  if (glm::length(m) != 0) {
    if (speed < 0.2f) speed = 0.2f;
    // The test comes before the growth, so a speed of 19 still becomes 20.9.
    if (speed < 20) speed *= 1.1f;
    early::turnToward(t, Vec3(m.x, 0, m.y), dt);
  } else {
    speed *= 0.95f;
  }
  t.setPosition(t.position() + t.forward() * (speed * dt));
  if (!ground) {
    early::setBool(animCon.get(), "isFall", true);
    // gravity is negative by default, so fallSpeed grows downward until a ground hit clears it.
    fallSpeed += gravity * dt * 0.4f;
    t.setPosition(t.position() + Vec3(0, fallSpeed * dt, 0));
  }
}

TV_COMPONENT(ControllSkate) {
  t.field("gravity", &ControllSkate::gravity);
  t.field("speed", &ControllSkate::speed);
}

}  // namespace tv
