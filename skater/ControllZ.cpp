/*
 * Adds trick jumps and landing scores to the shared rigid-body ride. FixedUpdate reads the playing
 * clip: an ollie or plain riding goes to early::bodyPush, while the other tricks get their impulse
 * here and skip it. Airborne trick steps gather points, which OnTriggerEnter turns into score when
 * the rider touches ground.
 */
#include "skater/ControllZ.h"

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tv {

void ControllZ::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  early::enable(world(), *playerInput);
}

void ControllZ::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void ControllZ::Start() {
  animCon = early::skaterAnimator(world());
  speed = 1;
  height = upForce;
  MaeZahyo = transform().forward();
  MaeZahyo.y = 0;
}

void ControllZ::FixedUpdate() {
  const Vec2 stick = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  auto* rb = gameObject().getComponent<Rigidbody>();
  if (!rb) return;
  EarlyBodyRules r;
  r.rails = true;
  r.slopeSpeed = true;
  r.upForce = upForce;
  r.gravityPower = gravityPower;
  const std::string_view c = early::clip(animCon.get());
  const bool trick = c == "Olie" || c == "KickFlip" || c == "NoseGrab" || c == "PopShove" ||
                     c == "Stiffy" || c == "TailGrab" || c == "MelonGrab";
  // Every trick clip jumps the way an ollie does.
  if (trick && c != "Olie" && tcheck == 0) {
    // bodyPush clears tcheck on a step without an ollie, so tricks that follow each other directly
    // share one jump.
    tcheck = 1;
    rb->AddForce(Vec3(0, height, 0) + transform().forward() * speed, ForceMode::Impulse);
  }
  // gcheck is set when the last ground volume is left, so only airborne steps count.
  if (gcheck) {
    ++airSteps;
    if (trick) TrickPoint += 1;
  }
  // During the other tricks steering, coasting and the velocity write pause, and the body flies on
  // under physics.
  if (!trick || c == "Olie") early::bodyPush(*this, *rb, animCon.get(), *this, stick, r);
}

void ControllZ::OnTriggerEnter(Collider& other) {
  // This must run before enterVolume, which clears gcheck and raises inGround.
  if (other.gameObject().compareTag("ground") && gcheck && inGround == 0) {
    // The old TrickKind sets the factor: 40 points at kind 2 add 40 * 5 * 1.5 = 300. If that lifts
    // the total from 200 to 500, kind becomes 3 and the next landing counts double.
    TotalScore += static_cast<int>(TrickPoint * 5 *
                                   (TrickKind == 2   ? 1.5f
                                    : TrickKind == 3 ? 2.0f
                                    : TrickKind >= 4 ? 3.0f
                                                     : 1.0f));
    if (TotalScore > 750)
      TrickKind = 4;
    else if (TotalScore > 450)
      TrickKind = 3;
    else if (TotalScore > 400)
      TrickKind = 2;
    if (airSteps > 50) world().log().info("landing shake");
    TrickPoint = 0;
    airSteps = 0;
  }
  early::enterVolume(*this, gameObject().getComponent<Rigidbody>(), animCon.get(), *this, other,
                     &volumeRules_);
}

void ControllZ::OnTriggerStay(Collider& other) {
  early::stayVolume(*this, gameObject().getComponent<Rigidbody>(), *this, other);
}

void ControllZ::OnTriggerExit(Collider& other) {
  early::exitVolume(animCon.get(), *this, other);
}

TV_COMPONENT(ControllZ) {
  // These members belong to EarlyRideState, so their pointers have that base type until cast.
  t.field("speed", static_cast<float ControllZ::*>(&ControllZ::speed));
  t.field("MaxSpeed", static_cast<float ControllZ::*>(&ControllZ::MaxSpeed));
  t.field("LimitSpeed", static_cast<float ControllZ::*>(&ControllZ::LimitSpeed));
  t.field("gravity", static_cast<float ControllZ::*>(&ControllZ::gravity));
  t.field("tcount", static_cast<int ControllZ::*>(&ControllZ::tcount));
  t.field("TrickPoint", &ControllZ::TrickPoint);
  t.field("TotalScore", &ControllZ::TotalScore);
  t.field("TrickKind", &ControllZ::TrickKind);
  t.field("upForce", &ControllZ::upForce);
  t.field("gravityPower", &ControllZ::gravityPower);
}

}  // namespace tv
