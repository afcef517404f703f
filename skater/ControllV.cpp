/*
 * Rides a rigid body by handing each fixed step to early::bodyPush, with the sharp stick cut and
 * the tip-over fall switched on. Trigger callbacks go to the shared volume steps, which write the
 * same riding state that bodyPush reads. Awake creates the input, and Start sets the animator,
 * speed and jump height those steps work with.
 */
#include "skater/ControllV.h"

#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"

namespace tv {

void ControllV::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  early::enable(world(), *playerInput);
}

void ControllV::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void ControllV::Start() {
  animCon = early::skaterAnimator(world());
  speed = 1;
  // bodyPush copies upForce into height again on riding steps, so this value only serves an ollie
  // that comes before the first of them.
  height = upForce;
  MaeZahyo = transform().forward();
  MaeZahyo.y = 0;
}

void ControllV::FixedUpdate() {
  const Vec2 stick = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  auto* rb = gameObject().getComponent<Rigidbody>();
  if (!rb) return;
  // The rules are rebuilt on each step, so a changed upForce or gravityPower counts from the next
  // one.
  EarlyBodyRules r;
  r.sharpCut = true;
  r.tipOver = true;
  r.upForce = upForce;
  r.gravityPower = gravityPower;
  early::bodyPush(*this, *rb, animCon.get(), *this, stick, r);
}

void ControllV::OnTriggerEnter(Collider& other) {
  early::enterVolume(*this, gameObject().getComponent<Rigidbody>(), animCon.get(), *this, other,
                     &volumeRules_);
}

void ControllV::OnTriggerStay(Collider& other) {
  early::stayVolume(*this, gameObject().getComponent<Rigidbody>(), *this, other);
}

void ControllV::OnTriggerExit(Collider& other) {
  early::exitVolume(animCon.get(), *this, other);
}

TV_COMPONENT(ControllV) {
  t.field("speed", static_cast<float ControllV::*>(&ControllV::speed));
  t.field("MaxSpeed", static_cast<float ControllV::*>(&ControllV::MaxSpeed));
  t.field("LimitSpeed", static_cast<float ControllV::*>(&ControllV::LimitSpeed));
  t.field("gravity", static_cast<float ControllV::*>(&ControllV::gravity));
  t.field("tcount", static_cast<int ControllV::*>(&ControllV::tcount));
  t.field("upForce", &ControllV::upForce);
  t.field("gravityPower", &ControllV::gravityPower);
}

}  // namespace tv
