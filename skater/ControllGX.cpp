/*
 * Pushes a rigid body along its own facing and writes the stick's direction to the log, which
 * makes it a bare check of the input and the body.
 */
#include "skater/ControllGX.h"

#include <fmt/format.h>

#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "skater/EarlyRide.h"

namespace tv {

void ControllGX::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  early::enable(world(), *playerInput);
}

void ControllGX::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void ControllGX::FixedUpdate() {
  // Comes before the stick test, so the body is pushed even with the stick centred.
  if (auto* rb = gameObject().getComponent<Rigidbody>())
    rb->AddForce(transform().forward() * 10.0f);
  const Vec2 m = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  if (glm::length(m) == 0) return;
  // Turns the stick from the rider's frame into world space.
  const Vec3 d = transform().rotation() * Vec3(m.x, 0, m.y);
  world().log().info(fmt::format("move {:.2f} {:.2f} {:.2f}", d.x, d.y, d.z));
}

TV_COMPONENT(ControllGX) {
  t.field("playerSpeed", &ControllGX::playerSpeed);
  t.field("rotateSpeed", &ControllGX::rotateSpeed);
  t.field("gravity", &ControllGX::gravity);
}

}  // namespace tv
