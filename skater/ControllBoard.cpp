/*
 * Walks a character controller along the stick while turning it to face the same way, with the
 * isSkate animation on for as long as the stick is held.
 */
#include "skater/ControllBoard.h"

#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "skater/EarlyRide.h"

namespace tv {

void ControllBoard::Awake() {
  playerInput = std::make_unique<PlayerController>(world());
  early::enable(world(), *playerInput);
}

void ControllBoard::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void ControllBoard::Start() {
  animCon = early::skaterAnimator(world());
}

void ControllBoard::FixedUpdate() {
  const Vec2 m = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  const bool held = glm::length(m) != 0;
  // Set before the early return, so letting go of the stick also switches the animation off.
  early::setBool(animCon.get(), "isSkate", held);
  if (!held) return;
  speed = 1;
  early::turnToward(transform(), Vec3(m.x, 0, m.y), rotateSpeed * early::step(world()));
  // Distance per physics step, not per second: a stick at 1 moves 0.1 units each step.
  if (auto* cc = gameObject().getComponent<CharacterController>())
    cc->Move(Vec3(m.x * 0.1f * speed, 0, m.y * 0.1f * speed));
}

TV_COMPONENT(ControllBoard) {
  t.field("rotateSpeed", &ControllBoard::rotateSpeed);
  t.field("playerSpeed", &ControllBoard::playerSpeed);
  t.field("jumpHeight", &ControllBoard::jumpHeight);
}

}  // namespace tv
