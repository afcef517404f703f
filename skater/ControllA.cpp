/*
 * Feeds a rigid-body rider from the move stick and leaves the riding itself to the shared early
 * helpers. Start prepares the ride state, the physics step packs this rider's options into an
 * EarlyBodyRules for bodyPush, and the trigger callbacks hand volumes to the same family of
 * helpers. The component goes to them twice because it also carries the ride state they work on.
 */
#include "skater/ControllA.h"

#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"

namespace tv {

void ControllA::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  early::enable(world(), *playerInput);
}

void ControllA::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void ControllA::Start() {
  animCon = early::skaterAnimator(world());
  speed = 1;
  height = upForce;
  MaeZahyo = transform().forward();
  // Flattened but not normalised again, so it is shorter than 1 if the rider starts on a tilt.
  MaeZahyo.y = 0;
}

void ControllA::FixedUpdate() {
  const Vec2 stick = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  auto* rb = gameObject().getComponent<Rigidbody>();
  if (!rb) return;
  EarlyBodyRules r;
  r.rails = true;
  r.slopeSpeed = true;
  // The rules are rebuilt every step, so a changed upForce or gravityPower counts from the next
  // one.
  r.upForce = upForce;
  r.gravityPower = gravityPower;
  early::bodyPush(*this, *rb, animCon.get(), *this, stick, r);
}

void ControllA::OnTriggerEnter(Collider& other) {
  early::enterVolume(*this, gameObject().getComponent<Rigidbody>(), animCon.get(), *this, other,
                     &volumeRules_);
}

void ControllA::OnTriggerStay(Collider& other) {
  early::stayVolume(*this, gameObject().getComponent<Rigidbody>(), *this, other);
}

void ControllA::OnTriggerExit(Collider& other) {
  early::exitVolume(animCon.get(), *this, other);
}

TV_COMPONENT(ControllA) {
  t.field("speed", static_cast<float ControllA::*>(&ControllA::speed));
  t.field("MaxSpeed", static_cast<float ControllA::*>(&ControllA::MaxSpeed));
  t.field("LimitSpeed", static_cast<float ControllA::*>(&ControllA::LimitSpeed));
  t.field("gravity", static_cast<float ControllA::*>(&ControllA::gravity));
  t.field("tcount", static_cast<int ControllA::*>(&ControllA::tcount));
  t.field("upForce", &ControllA::upForce);
  t.field("gravityPower", &ControllA::gravityPower);
}

}  // namespace tv
