/*
 * Runs a skateboarder through a fixed sequence of shared ride steps, adding its own push rhythm,
 * air spin and landing rule. Each physics step stores the current velocity, passes a gate, reads
 * the stick, pushes or coasts, and then takes a ground or an air step depending on contact. A
 * separate distance check near the ground resets the spin and picks up the trick name. Landings
 * are scored from the collision callback, which relies on OlieCheck to tell a landing from
 * ordinary contact.
 */
#include "skater/ControllMega.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "skater/FreeRide.h"
#include "skater/WheelVisual.h"

namespace tv {

namespace {

constexpr PushKick kPushKick{0.15f, 300, 50, 50, 600};

// Each axis is tested alone, so a diagonal of (0.5, 0.5) is gentle although its length is about
// 0.71, while (0.61, 0) is strong.
bool strong(float x, float y) {
  return x > 0.6f || y < -0.6f || x < -0.6f || y > 0.6f;
}

}  // namespace

void ControllMega::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  onEnable();
}

void ControllMega::onEnable() {
  ride::enableInput(*this);
}

void ControllMega::onDisable() {
  ride::disableInput(*this);
}

void ControllMega::Start() {
  ride::setUp(*this);
  World& w = world();
  Head = w.find("face");
  skateBoard = w.find("skateboard");
  ride::paintBoard(w, BoardsMaterials, BoardSkin);
  // Both must start at 1 because airStep grows them by multiplication; from zero the spin would
  // never build up.
  RotSpeed = 1;
  RotSpeedx = 1;
}

void ControllMega::FixedUpdate() {
  // Must come first, since the later steps read the stored velocity and do not query the body
  // again.
  ride.v = ride::velocity(*this);
  ride::stats(*this, false);
  if (ride::runGate(*this, false)) return;
  ride::grindDrive(*this);
  ride::multiplierBars(*this);
  ride::pitchAndDescent(*this, true);
  ride::chargeRoll(*this, false);
  ride::rollingSound(*this);
  ride::trickJump(*this, ride::jumpFactor);
  ride::ridingClip(*this);
  readStick();
  steerAndPush();
  // With a cap of 100, a push from 99.9 reaches 100.1 and this takes it back to 99.1, so a held
  // stick hovers just under the cap.
  if (speed > MaxSpeed) speed -= 1;
  if (ride::touching(*this))
    groundStep();
  else
    airStep();
  // Runs after the air or ground step and goes by distance, not contact, so its spin reset also
  // overrides growth made earlier in the same step.
  nearGround();
  ride::railProbe(*this);
  ride::fastRideAlignment(*this);
}

void ControllMega::readStick() {
  const Vec2 m = ride::readMove(*this);
  movementInput = m;
  dir = Vec3(m.x, 0, m.y);
  world().log().info(fmt::format("{}speed", glm::length(ride.v)));
}

void ControllMega::steerAndPush() {
  const float x = movementInput.x, y = movementInput.y;
  if (x == 0 && y == 0) {
    ride::coast(*this);
    return;
  }
  if (!strong(x, y)) {
    ride::steerGently(*this);
    return;
  }
  // A strong stick in the air leaves here, before dir is turned into world space, so airStep still
  // finds the raw sideways stick in dir.x.
  if (!(ride.P > -35 && ride::touching(*this))) return;

  if (speed < MaxSpeed) speed += 0.2f;
  // The two axes are summed, so a stick at (0.7, 0.7) asks for 1.4 times maxMotorTorque.
  motor = maxMotorTorque * (std::abs(x) + std::abs(y));
  dir = transform().transformDirection(dir);
  ride::turnToward(*this, dir, ride::dt(*this) * 1.5f * (Agility / 300));

  // Only strong steps on the ground advance the count here. A full cycle is 276 of them: 200 with
  // the push clip, then 76 without it, during which a stick held right can add forward force
  // instead.
  PushCount += 1;
  if (PushCount <= 200) {
    ride::setBool(*this, "isPush", true);
    ride::setBool(*this, "isRight", false);
  } else {
    ride::setBool(*this, "isPush", false);
    if (y <= 0.7f && x > 0.7f) {
      ride::setBool(*this, "isRight", true);
      if (ride::belowPushTop(*this)) {
        const Vec3 f = transform().forward();
        ride::addForce(*this, {f.x * speed * 300, ride.v.y, f.z * speed * 300});
      }
    } else {
      ride::setBool(*this, "isRight", false);
    }
    if (PushCount > 275) PushCount = 0;
  }

  // Tested again because the gain above may just have reached the cap, in which case the kick is
  // left out.
  if (speed < MaxSpeed) {
    ride::wheelVisualsFollow(*this);
    ride::pushKick(*this, kPushKick);
  }
  if (GetObject()) ride::offTheWall(*this);
}

void ControllMega::airStep() {
  Transform& tr = transform();
  const float ground = glm::length(ride.v);
  ride::setBool(*this, "isLand", false);
  ride::setScale(Front, {1, 0.6f, 0.6f});
  // The full velocity is measured, vertical part included, so a fast drop does not count as slow
  // here.
  if (ground < 28) {
    ride::setBool(*this, "isPush", false);
    ride::setBool(*this, "isFall", true);
    ride::setBool(*this, "isLand", false);
  }

  normalSlope = AlignSlopeAir();
  const float d = GetDistance();
  ride::countAir(*this, d);
  if (d < 30) {
    // The tilt toward the slope strengthens as the ground nears: at a distance of 10 it is 25 x
    // 0.01 = 0.25, and at 20 it is 0.2. Outside the -30 to 60 range the factor is four times as
    // large.
    const float w = -30 < ride.P && ride.P < 60 ? 0.01f : 0.04f;
    ride::tiltUpOnto(*this, normalSlope, (30 - 0.5f * d) * w);
  }

  if (dir.x != 0 || dir.y != 0) {
    // The spin speeds up while the stick stays over, up to two and a half times.
    if (RotSpeed <= 2.5f) {
      RotSpeed *= RotSpeedx;
      RotSpeedx *= 1.005f;
    }
    tr.rotate({0, RotSpeed * dir.x * 2, 0});
    // cint makes this happen once per flight; groundStep clears both it and flagx on the next
    // ground contact.
    if (cint == 0) {
      if (FreezeRotate* fr = ride::freezeRotate(*this)) fr->flagx = 2;
      cint = 1;
    }
    if (VcamWork2* v = vc.get()) v->Jump();
  } else {
    ride::faceFlight(*this, d);
    // Centring the stick gives up the built-up rate, so the next spin starts slowly again.
    RotSpeed = 1;
    RotSpeedx = 1;
  }

  ride::airPoints(*this);
  ride::headOnCrash(*this);
}

void ControllMega::groundStep() {
  if (VcamWork2* v = vc.get()) v->Land();
  cint = 0;
  if (FreezeRotate* fr = ride::freezeRotate(*this)) fr->flagx = 0;
  ride::rideGround(*this);
}

void ControllMega::nearGround() {
  if (GetDistance() >= 0.3f) return;
  if (SoundController* sc = SC.get()) sc->Jump();
  if (TrickFX::trickNumber(ride::clip(*this)) != 0) {
    if (TrickF* t = tf.get()) Tricks = t->Tricks;
    ride::setBool(*this, "isFall", true);
  } else {
    ride::setBool(*this, "isFall", false);
  }
  RotSpeed = 1;
  RotSpeedx = 1;
}

// Every landing scores, the first one too.
void ControllMega::land() {
  // A contact that dropJudder rejects changes nothing here: OlieCheck stays set, so the next
  // contact can still score.
  if (ride::dropJudder(*this)) return;
  ride::setText(TrickName, Tricks);
  ride::landingEffect(*this);
  // Cleared after landingEffect, which therefore runs while the value from the flight is still in
  // place.
  TyakutiTime = 0;
  OlieCheck = 0;
  ride::scoreLanding(*this);
}

void ControllMega::OnCollisionEnter(const Collision& collision) {
  const GameObject* other = collision.gameObject;
  const std::string tag = other ? other->tag() : std::string();
  if (tag != "railx" && tag != "HalfWall") {
    if (grind == 1) grind = 0;
    // land clears OlieCheck, so further contacts after a scored landing do not score again until
    // it is set once more.
    if (ride::touching(*this) && OlieCheck == 1) land();
  }
  if (oCount != 0) {
    oCount = 0;
    world().log().info("UOKL");
  }
}

void ControllMega::OnTriggerEnter(Collider& other) {
  if (!ride::firstIn(*this, other)) return;
  const std::string tag = other.gameObject().tag();
  // Entering anything but a rail ends a grind before the volume's own effect is applied.
  if (tag != "rail" && grind == 1) grind = 0;
  if (tag == "ToMssion") {
    ride::toMission(world(), SC.get());
  } else if (tag == "warp") {
    ride::warpDown(*this, {0, 125, 45});
  } else if (tag == "warp2") {
    ride::warpAcross(*this);
  } else {
    ride::enterVolume(*this, other, tag);
  }
}

void ControllMega::OnTriggerStay(Collider& other) {
  ride::stayVolume(*this, other);
}

void ControllMega::OnTriggerExit(Collider& other) {
  if (ride::lastOut(*this, other)) ride::exitVolume(*this, other);
}

void ControllMega::hitGun() {
  ride::hitGun(*this);
}

void ControllMega::SetKinematic(bool flag, bool flagx) {
  ride::SetKinematic(*this, flag, flagx);
}

void ControllMega::ApplyLocalPositionToVisuals(WheelCollider& collider) {
  placeWheelVisual(collider);
}

float ControllMega::GetDistance() {
  return ride::GetDistance(*this);
}
float ControllMega::GetDistanceX() {
  return ride::GetDistanceX(*this);
}
GameObject* ControllMega::GetObject() {
  return ride::GetObject(*this);
}
GameObject* ControllMega::GetObjectAir() {
  return ride::GetObjectAir(*this);
}
GameObject* ControllMega::GetObjectDown() {
  return ride::GetObjectDown(*this);
}
Vec3 ControllMega::GetObjectGri() {
  return ride::GetObjectGri(*this);
}
Vec3 ControllMega::AlignSlope() {
  return ride::AlignSlope(*this);
}
Vec3 ControllMega::AlignSlopeAir() {
  return ride::AlignSlopeAir(*this);
}
float ControllMega::GetSlope() {
  return ride::GetSlope(*this);
}
float ControllMega::GetSlopeBig() {
  return ride::GetSlopeBig(*this);
}
float ControllMega::GetSlopeX() {
  return ride::GetSlopeX(*this);
}
float ControllMega::GetSlopeBigY() {
  return ride::GetSlopeBigY(*this);
}
GameObject* ControllMega::GetHalfDown() {
  return ride::GetHalfDown(*this);
}

// RotSpeed and RotSpeedx are registered, yet Start sets both to 1, so a value given to them
// earlier does not last.
TV_COMPONENT(ControllMega) {
  t.field("dir", &ControllMega::dir);
  t.field("movementInput", &ControllMega::movementInput);
  t.field("speed", &ControllMega::speed);
  t.field("MaxSpeed", &ControllMega::MaxSpeed);
  t.field("tcount", &ControllMega::tcount);
  t.field("height", &ControllMega::height);
  t.field("hcheck", &ControllMega::hcheck);
  t.field("rugcheck", &ControllMega::rugcheck);
  t.field("grind", &ControllMega::grind);
  t.field("dirCount", &ControllMega::dirCount);
  t.field("DispTime", &ControllMega::DispTime);
  t.field("DieTime", &ControllMega::DieTime);
  t.field("DispCheck", &ControllMega::DispCheck);
  t.field("OlieCheck", &ControllMega::OlieCheck);
  t.field("TrickPoint", &ControllMega::TrickPoint);
  t.field("TyakutiTime", &ControllMega::TyakutiTime);
  t.field("MaeTrickPoint", &ControllMega::MaeTrickPoint);
  t.field("TrickKind", &ControllMega::TrickKind);
  t.field("Die", &ControllMega::Die);
  t.field("DieExport", &ControllMega::DieExport);
  t.field("DiePosition", &ControllMega::DiePosition);
  t.field("TotalScore", &ControllMega::TotalScore);
  t.field("MissionCheck", &ControllMega::MissionCheck);
  t.field("BestScore", &ControllMega::BestScore);
  t.field("Skin", &ControllMega::Skin);
  t.field("BoardSkin", &ControllMega::BoardSkin);
  t.field("Tricks", &ControllMega::Tricks);
  t.field("chargeTime", &ControllMega::chargeTime);
  t.field("Agility", &ControllMega::Agility);
  t.field("SpinPoint", &ControllMega::SpinPoint);
  t.field("RCount", &ControllMega::RCount);
  t.field("axleInfos", &ControllMega::axleInfos);
  t.field("maxMotorTorque", &ControllMega::maxMotorTorque);
  t.field("motor", &ControllMega::motor);
  t.field("PushCount", &ControllMega::PushCount);
  t.field("oCount", &ControllMega::oCount);
  t.field("cint", &ControllMega::cint);
  t.field("gcount", &ControllMega::gcount);
  t.field("SpinRemote", &ControllMega::SpinRemote);
  t.field("PushTopSpeed", &ControllMega::PushTopSpeed);
  t.field("BoardsMaterials", &ControllMega::BoardsMaterials);
  t.field("RotSpeed", &ControllMega::RotSpeed);
  t.field("RotSpeedx", &ControllMega::RotSpeedx);
  t.method("hitGun", &ControllMega::hitGun);
}

}  // namespace tv
