/*
 * Rides a rigid body through early::bodyPush: each fixed step reads the stick, pushes or coasts,
 * and writes the body's velocity. The trigger callbacks change the same riding state through the
 * shared volume steps. Start has to supply the animator, because the ollie is recognised by its
 * clip.
 */
#include "skater/Controlltest.h"

#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"

namespace tv {

void Controlltest::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  early::enable(world(), *playerInput);
}

void Controlltest::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void Controlltest::Start() {
  animCon = early::skaterAnimator(world());
  speed = 1;
  height = upForce;
  MaeZahyo = transform().forward();
  MaeZahyo.y = 0;
}

void Controlltest::FixedUpdate() {
  const Vec2 stick = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  auto* rb = gameObject().getComponent<Rigidbody>();
  // Without a body nothing moves, and the riding state keeps its last values.
  if (!rb) return;
  // sharpCut, slopeSpeed and tipOver stay false: a quick stick change costs no speed, slopes do
  // not alter it, and tipping does not set isHit.
  EarlyBodyRules r;
  r.rails = true;
  r.upForce = upForce;
  r.gravityPower = gravityPower;
  early::bodyPush(*this, *rb, animCon.get(), *this, stick, r);
}

void Controlltest::OnTriggerEnter(Collider& other) {
  // The rules pointer is not null, so "hit" volumes act here: below speed 50 they push back, from
  // 50 on they set isHit.
  early::enterVolume(*this, gameObject().getComponent<Rigidbody>(), animCon.get(), *this, other,
                     &volumeRules_);
}

void Controlltest::OnTriggerStay(Collider& other) {
  early::stayVolume(*this, gameObject().getComponent<Rigidbody>(), *this, other);
}

void Controlltest::OnTriggerExit(Collider& other) {
  early::exitVolume(animCon.get(), *this, other);
}

TV_COMPONENT(Controlltest) {
  t.field("speed", static_cast<float Controlltest::*>(&Controlltest::speed));
  t.field("MaxSpeed", static_cast<float Controlltest::*>(&Controlltest::MaxSpeed));
  t.field("LimitSpeed", static_cast<float Controlltest::*>(&Controlltest::LimitSpeed));
  t.field("gravity", static_cast<float Controlltest::*>(&Controlltest::gravity));
  t.field("tcount", static_cast<int Controlltest::*>(&Controlltest::tcount));
  t.field("upForce", &Controlltest::upForce);
  t.field("gravityPower", &Controlltest::gravityPower);
}

}  // namespace tv
