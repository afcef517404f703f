/*
 * Drives a character controller through early::controllerPush, which turns, moves and drops the
 * rider from the stick read in each fixed step. Coasting waits until the stick has moved the rider
 * once. The trigger callbacks work on the same riding state, and without body or rules they only
 * track ground contact.
 */
#include "skater/ControllerF.h"

#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"

namespace tv {

void ControllerF::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  early::enable(world(), *playerInput);
}

void ControllerF::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void ControllerF::Start() {
  animCon = early::skaterAnimator(world());
  speed = 1;
  gspeed = 1;
  height = 10;
  // A gcheck of 0 means not airborne, so entering a first ground volume at the start does not set
  // the landing flag.
  gcheck = tcheck = hcheck = 0;
  MaeZahyo = transform().forward();
  MaeZahyo.y = 0;
}

void ControllerF::FixedUpdate() {
  const Vec2 stick = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  // With coastFrame true a grounded step covers speed / 20 per second, so 100 gives 5, and has no
  // downward part.
  if (auto* cc = gameObject().getComponent<CharacterController>())
    early::controllerPush(*this, *cc, animCon.get(), *this, stick, 3, true, false, true);
}

void ControllerF::OnTriggerEnter(Collider& other) {
  early::enterVolume(*this, nullptr, animCon.get(), *this, other, nullptr);
}

void ControllerF::OnTriggerStay(Collider& other) {
  early::stayVolume(*this, nullptr, *this, other);
}

void ControllerF::OnTriggerExit(Collider& other) {
  early::exitVolume(animCon.get(), *this, other);
}

TV_COMPONENT(ControllerF) {
  t.field("speed", static_cast<float ControllerF::*>(&ControllerF::speed));
  t.field("MaxSpeed", static_cast<float ControllerF::*>(&ControllerF::MaxSpeed));
  t.field("LimitSpeed", static_cast<float ControllerF::*>(&ControllerF::LimitSpeed));
  t.field("gravity", static_cast<float ControllerF::*>(&ControllerF::gravity));
  t.field("tcount", static_cast<int ControllerF::*>(&ControllerF::tcount));
  t.field("playerSpeed", &ControllerF::playerSpeed);
  t.field("rotateSpeed", &ControllerF::rotateSpeed);
}

}  // namespace tv
