/*
 * Runs a rider on a character controller through the shared early helpers. Start resets the ride
 * state inherited from EarlyRideState, controllerPush advances it each physics step, and the
 * trigger callbacks let volumes change it.
 */
#include "skater/ControllG.h"

#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"

namespace tv {

void ControllG::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  early::enable(world(), *playerInput);
}

void ControllG::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void ControllG::Start() {
  animCon = early::skaterAnimator(world());
  speed = 1;
  gspeed = 1;
  height = 10;
  gcheck = tcheck = hcheck = 0;
  MaeZahyo = transform().forward();
  MaeZahyo.y = 0;
}

void ControllG::FixedUpdate() {
  const Vec2 stick = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  // The rider is passed once as the component and once as its EarlyRideState. Without a controller
  // the step does nothing.
  if (auto* cc = gameObject().getComponent<CharacterController>())
    early::controllerPush(*this, *cc, animCon.get(), *this, stick, 2, false, true, false);
}

void ControllG::OnTriggerEnter(Collider& other) {
  // This rider moves by controller, so the helpers get a null body.
  early::enterVolume(*this, nullptr, animCon.get(), *this, other, nullptr);
}

void ControllG::OnTriggerStay(Collider& other) {
  early::stayVolume(*this, nullptr, *this, other);
}

void ControllG::OnTriggerExit(Collider& other) {
  early::exitVolume(animCon.get(), *this, other);
}

TV_COMPONENT(ControllG) {
  // The address of an inherited member has the type of a pointer into EarlyRideState; the cast
  // makes it a ControllG member like the others.
  t.field("speed", static_cast<float ControllG::*>(&ControllG::speed));
  t.field("MaxSpeed", static_cast<float ControllG::*>(&ControllG::MaxSpeed));
  t.field("LimitSpeed", static_cast<float ControllG::*>(&ControllG::LimitSpeed));
  t.field("gravity", static_cast<float ControllG::*>(&ControllG::gravity));
  t.field("tcount", static_cast<int ControllG::*>(&ControllG::tcount));
  t.field("playerSpeed", &ControllG::playerSpeed);
  t.field("rotateSpeed", &ControllG::rotateSpeed);
}

}  // namespace tv
