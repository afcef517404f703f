/*
 * Rides a character controller: each fixed step reads the stick and lets early::controllerPush
 * steer, push, coast, jump and fall. Ground volumes reach the shared trigger steps, which keep the
 * contact count and the landing flag. Start resets the riding state both sides work on.
 */
#include "skater/ControllX.h"

#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"

namespace tv {

void ControllX::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  early::enable(world(), *playerInput);
}

void ControllX::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void ControllX::Start() {
  animCon = early::skaterAnimator(world());
  speed = 1;
  gspeed = 1;
  // Here height is the launch speed of an ollie; with gravity at 20 it is used up after half a
  // second.
  height = 10;
  gcheck = tcheck = hcheck = 0;
  MaeZahyo = transform().forward();
  MaeZahyo.y = 0;
}

void ControllX::FixedUpdate() {
  const Vec2 stick = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  // The turn factor is 2, and with coastFrame false a grounded step moves at speed / 12 plus a
  // downward pull.
  if (auto* cc = gameObject().getComponent<CharacterController>())
    early::controllerPush(*this, *cc, animCon.get(), *this, stick, 2, false, false, true);
}

void ControllX::OnTriggerEnter(Collider& other) {
  // Without rules enterVolume handles ground only, so hcheck stays 0 and the stay step changes
  // nothing.
  early::enterVolume(*this, nullptr, animCon.get(), *this, other, nullptr);
}

void ControllX::OnTriggerStay(Collider& other) {
  early::stayVolume(*this, nullptr, *this, other);
}

void ControllX::OnTriggerExit(Collider& other) {
  early::exitVolume(animCon.get(), *this, other);
}

TV_COMPONENT(ControllX) {
  t.field("speed", static_cast<float ControllX::*>(&ControllX::speed));
  t.field("MaxSpeed", static_cast<float ControllX::*>(&ControllX::MaxSpeed));
  t.field("LimitSpeed", static_cast<float ControllX::*>(&ControllX::LimitSpeed));
  t.field("gravity", static_cast<float ControllX::*>(&ControllX::gravity));
  t.field("tcount", static_cast<int ControllX::*>(&ControllX::tcount));
  t.field("playerSpeed", &ControllX::playerSpeed);
  t.field("rotateSpeed", &ControllX::rotateSpeed);
}

}  // namespace tv
