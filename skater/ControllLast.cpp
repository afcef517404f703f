/*
 * Runs the full rider: Update turns the stick into flags once per frame, and FixedUpdate reads
 * them to steer, push, jump, grind and land. Much of the work is in the shared ride templates,
 * which take this component and use its fields as their state, while the code here decides the
 * order and the rules special to this rider. Contacts feed in from the side: collisions end grinds
 * and trigger landings, and trigger volumes handle warps and the way to the mission screen.
 * FixedUpdate's order matters, as later stages read the velocity, clip and counters that earlier
 * ones have set.
 */
#include "skater/ControllLast.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "liveops/RemoteConfig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "shell/Keys.h"
#include "skater/FreeRide.h"
#include "skater/FreezeRotate.h"
#include "skater/WheelVisual.h"

namespace tv {

namespace {

// Jump factor of a pop out of a grind. The board pops from a rail with nothing soaking up
// the impulse, so a factor much above a ground ollie's 3.5 sends it many metres up and holds
// it there for seconds; this one rises at most half again as high as a ground ollie.
constexpr float kGrindOllie = 4.0f;
// Charge up to the knee counts in full and the rest at 0.55: a charge of 2 counts as 1.5 + 0.5 *
// 0.55 = 1.775.
constexpr float kChargeKnee = 1.5f;
constexpr float kChargePastKnee = 0.55f;

constexpr PushKick kPushKick{0.35f, 150, 30, 30, 750};

// Share of a straight push's heading error turned back each step: enough to hold the line,
// gentle enough not to wag the board.
constexpr float kHeadingReturn = 0.5f;
// The largest heading change in one step still treated as a contact kick and turned back.
constexpr float kHeadingKick = 2.0f;  // degrees

using ride::findComponent;

}  // namespace

// ---- Creation -------------------------------------------------------------------------

void ControllLast::Awake() {
  // The input object has to exist before onEnable hands the rider to enableInput.
  playerInput = std::make_unique<PlayerControll>(world());
  onEnable();
}

void ControllLast::onEnable() {
  ride::enableInput(*this);
}

void ControllLast::onDisable() {
  ride::disableInput(*this);
}

void ControllLast::Start() {
  ride::setUp(*this);
  // Gives a rider that has not moved yet a heading; stuckCheck replaces it once the horizontal
  // speed passes 1.
  DieHeading = transform().eulerAngles().y;
  StuckCount = 0;
}

// ---- Stick, once per rendered frame ---------------------------------------------------

void ControllLast::Update() {
  const Vec2 m = ride::readMove(*this);
  const float x = m.x, y = m.y;
  movementInput = m;
  dir = Vec3(x, 0, y);
  if (x == 0 && y == 0) {
    // flagG is left as it was. That does no harm, because steerAndPush coasts on flagA 0 before it
    // looks at flagG.
    flagA = flagB = flagC = 0;
    return;
  }
  flagA = 1;
  // flagG latches a straight push: (0.1, 0.9) sets it, (0.1, 0.7) keeps it, and (0.3, 0.9) clears
  // it because x has left the middle band.
  if (-0.25f < x && x < 0.25f) {
    if (y > 0.8f) flagG = 1;
  } else {
    flagG = 0;
  }
  // flagB means the stick is pushed past 0.6 on either axis; flagC means it is pulled almost
  // straight back. flagC may be stale while flagB is 0, so readers must check flagB first, as
  // steerAndPush and stuckCheck do.
  if (x > 0.6f || y < -0.6f || x < -0.6f || y > 0.6f) {
    flagB = 1;
    flagC = (-0.2f < x && x < 0.2f && y < -0.8f) ? 1 : 0;
  } else {
    flagB = 0;
  }
}

// ---- The physics step -----------------------------------------------------------------

void ControllLast::FixedUpdate() {
  // A named object, so it lives until the step ends, including the early return below.
  const ride::StepProbes<ControllLast> probes(*this);
  // Read once, so the stages below judge speed by the velocity at the start of the step, not by
  // what forces or impulses have done since.
  ride.v = ride::velocity(*this);
  ride::stats(*this, true);
  if (!Head) Head = world().find("face");
  // When the gate returns true the rest of the step is skipped, the stuck count included.
  if (ride::runGate(*this, true)) return;
  // Must run before trickJump, which reads goCount to tell a pop out of a grind from a ground
  // jump.
  grindClip();
  ride::grindDrive(*this);
  ride::multiplierBars(*this);
  ride::pitchAndDescent(*this, false);
  ride::chargeRoll(*this, true);
  ride::rollingSound(*this);
  trickJump();
  ride::ridingClip(*this);
  steerAndPush();
  // steerAndPush adds 0.2 while below the limit and may overshoot it. With MaxSpeed 10, a speed of
  // 9.9 goes to 10.1 and drops to 9.1 here.
  if (speed > MaxSpeed) speed -= 1;
  if (ride::touching(*this))
    groundStep();
  else
    airStep();
  nearGround();
  ride::railProbe(*this);
  ride::fastRideAlignment(*this);
  if (TrickFX* t = tf.get()) Tricks = t->Tricks;
  ride::headLow(*this);
  stuckCheck();
}

// A small state machine on the playing clip: grindX arms goCount, Fall disarms it, and Olie while
// armed pops the board off the rail once.
void ControllLast::grindClip() {
  const std::string_view c = ride::clip(*this);
  if (c == "grindX") {
    goCount = 1;
  } else if (c == "Fall") {
    goCount = 0;
    ssCount = 0;
  } else if (goCount == 1 && c == "Olie") {
    // Ollie off the rail: the probe stays off until the next bail.
    ride::setWheelsShown(*this, false);
    oCount = 1;
    ssCount = 1;
    const Vec3 f = transform().forward();
    // Nearly all of the impulse is upward; the forward part is just the facing vector. With
    // chargeTime 1.5 the upward part is 60 times height.
    ride::addImpulse(*this, {f.x, height * kGrindOllie * chargeTime * 10, f.z});
    tcount = 1;
    // Disarmed here, so the Olie clip, which plays over many steps, gives the impulse only once.
    goCount = 0;
    ride::endGrind(*this);
  }
}

void ControllLast::trickJump() {
  // Past its first half the charge adds at a little over half the rate: the board's light
  // drag lets a launch carry, and a full charge would fly half again as high as it should.
  // The jump multiplies the factor by chargeTime, so the factor carries the difference.
  const float charge = chargeTime <= kChargeKnee
                           ? chargeTime
                           : kChargeKnee + (chargeTime - kChargeKnee) * kChargePastKnee;
  // With chargeTime 2 the scale is 1.775 / 2 = 0.8875, which the jump's own multiplication turns
  // back into 1.775.
  const float scale = charge / chargeTime;
  ride::trickJump(*this, [this, scale](std::string_view c) {
    // These three are tested first, so they keep their own factor even out of a grind.
    if (c == "Stiffy" || c == "MelonGrab" || c == "SuperDude") return ride::jumpFactor(c) * scale;
    if (goCount == 1) {
      world().log().info("SCS");
      return kGrindOllie * scale;
    }
    GameObject* below = GetObjectDown();
    world().log().info(fmt::format("SCSx{}", below ? below->name() : std::string("null")));
    return ride::jumpFactor(c) * scale;
  });
}

// Picks one action from the stick flags: coast when centred, steer gently on a light tilt, brake
// when pulled back, otherwise push. Update has to set the flags in step with each other, since the
// tests rely on their order.
void ControllLast::steerAndPush() {
  const float t = ride::dt(*this);
  const bool wasHolding = ride.holdingHeading;
  // Cleared before the early returns, so a step that does not hold the line ends the hold, and the
  // next straight push starts from a fresh heading.
  ride.holdingHeading = false;
  if (flagA == 0) {
    ride::coast(*this);
    return;
  }
  if (flagB == 0) {
    ride::steerGently(*this);
    return;
  }
  const Vec3 v = ride.v;
  if (flagC == 1) {
    // The backward force stops at a speed of 5 or less, so braking does not push the board into
    // reverse.
    if (glm::length(v) > 5) {
      const Vec3 f = transform().forward();
      ride::addForce(*this, {f.x * speed * -700, 0, f.z * speed * -700});
      ride::setBool(*this, "isPush", false);
    }
    return;
  }
  // Pushing needs ground contact and a pitch value above -35; otherwise the stick does nothing
  // here.
  if (!(ride.P > -35 && ride::touching(*this))) return;

  if (speed < MaxSpeed) speed += 0.2f;
  // Taken from the raw stick, before dir is turned into world space below. A stick at (0.6, 0.8)
  // gives 1.4 times maxMotorTorque.
  motor = maxMotorTorque * (std::abs(dir.x) + std::abs(dir.z));
  dir = transform().transformDirection(dir);
  if (flagG != 1) {
    // An Agility of 300 gives a turn rate of 1.5 per second; 150 halves it.
    ride::turnToward(*this, dir, t * 1.5f * (Agility / 300));
  } else if (Rigidbody* b = Board.get()) {
    // Pushing straight ahead the board holds the heading the push began on. The wheels'
    // contacts kick it about its up axis every step; taking out only the spin would leave
    // each kick's turn in place, and they would add up into a slow swing off course.
    // On a rail the rail sets the heading.
    const Vec3 w = b->angularVelocity();
    // Removes just the part of the spin about the board's up axis, so pitch and roll go on.
    const Vec3 up = transform().up();
    b->setAngularVelocity(w - up * glm::dot(w, up));
    if (gcount == 0 && grind == 0 && glm::length(v) < 15) {
      const float yaw = transform().eulerAngles().y;
      // A turn larger than a kick (off a wall, a turn-around, a landing) sets a new line.
      if (!wasHolding || std::abs(math::signedDegrees(ride.heldYaw - yaw)) > kHeadingKick)
        ride.heldYaw = yaw;
      ride.holdingHeading = true;
      // Half the error goes back each step: held at 91 with the yaw at 90, the board turns 0.5
      // degrees now and 0.25 in the next step if nothing kicks it.
      const float back = math::signedDegrees(ride.heldYaw - yaw) * kHeadingReturn;
      transform().setRotation(math::angleAxis(back, up) * transform().rotation());
    }
  }

  // One push cycle is 326 steps: the push animation runs for steps 1 to 200, the forward force
  // comes within 226 to 299, and past 325 the count starts over.
  PushCount += 1;
  if (PushCount <= 200) {
    ride::setBool(*this, "isPush", true);
    ride::setBool(*this, "isRight", false);
  } else {
    ride::setBool(*this, "isPush", false);
    if (((225 < PushCount && PushCount < 250) || (250 < PushCount && PushCount < 300)) &&
        ride::belowPushTop(*this)) {
      const Vec3 f = transform().forward();
      ride::addForce(*this, {f.x * speed * 350, v.y, f.z * speed * 350});
    }
    if (PushCount > 325) PushCount = 0;
  }

  if (speed < MaxSpeed) pushWheels();

  if (ride.P > -10 && GetObject()) ride::offTheWall(*this);
}

// Drives the motor wheels, moves the wheel models for every axle, and then gives the push its
// kick.
void ControllLast::pushWheels() {
  const float ground = glm::length(ride.v);
  for (AxleInfo& a : axleInfos) {
    if (a.motor) {
      // From a speed of 5 the torque is written as 0 rather than left alone, as the wheels would
      // otherwise keep the last value.
      const float torque = ground < 5 ? motor : 0;
      if (WheelCollider* l = a.leftWheel.get()) l->motorTorque = torque;
      if (WheelCollider* r = a.rightWheel.get()) r->motorTorque = torque;
    }
    if (WheelCollider* l = a.leftWheel.get()) ApplyLocalPositionToVisuals(*l);
    if (WheelCollider* r = a.rightWheel.get()) ApplyLocalPositionToVisuals(*r);
  }
  ride::pushKick(*this, kPushKick);
}

// Handles a step without ground contact: levels the board towards the slope below, spins it by the
// stick or lines it up with its flight, then counts air points and checks for a crash.
void ControllLast::airStep() {
  Transform& tr = transform();
  const float ground = glm::length(ride.v);
  ride::setBool(*this, "isLand", false);
  ride::setScale(Front, {1, 0.6f, 0.6f});
  if (ground < 18) {
    ride::setBool(*this, "isPush", false);
    ride::setBool(*this, "isFall", true);
    ride::setBool(*this, "isLand", false);
  }

  normalSlope = AlignSlopeAir();
  const float d = GetDistance();
  ride::countAir(*this, d);
  // The tilt grows as the ground nears: the factor is 0.15 close to 30 units up, 0.25 at 10 and
  // 0.3 at 0. Outside the pitch range the board is only tilted within 5 units, but much harder,
  // 1.6 at 4 units.
  if (d < 30) {
    const float P = ride.P;
    if (-30 < P && P < 60) {
      ride::tiltUpOnto(*this, normalSlope, (30 - 0.5f * d) * 0.01f);
    } else {
      if (Rigidbody* b = Board.get()) b->freezeOnlyRotationZ();
      if (d < 5) ride::tiltUpOnto(*this, normalSlope, (30 - 2.5f * d) * 0.08f);
    }
  }

  if (dir != Vec3(0)) {
    // The constraints come off before the spin, since the branch above may have frozen the
    // rotation.
    if (Rigidbody* b = Board.get()) b->removeRotationConstraints();
    tr.rotate({0, dir.x * 4, 0});
    // cint makes this happen on the first spinning step only.
    if (cint == 0) {
      // The air camera keeps its heading through the spin.
      if (FreezeRotate* fr = ride::freezeRotate(*this)) fr->flagx = 2;
      cint = 1;
    }
    if (VcamWork2* v = vc.get()) v->Jump();
    // Restarts the landing delay that groundStep counts.
    vcount = 1;
  } else {
    ride::faceFlight(*this, d);
    if (VcamWork2* v = vc.get()) v->Jump();
  }

  ride::airPoints(*this);
  ride::headOnCrash(*this);
}

// Delays the camera's return after a stick-driven jump. vcount starts at 1 in the air, so the
// heading is released on the 30th ground step and Land is called on the 90th. With vcount 0, Land
// is called every step.
void ControllLast::groundStep() {
  if (vcount < 1) {
    if (VcamWork2* v = vc.get()) v->Land();
    vcount = 0;
  } else {
    vcount += 1;
    if (vcount > 30)
      if (FreezeRotate* fr = ride::freezeRotate(*this)) fr->flagx = 0;
    if (vcount > 90) {
      vcount = 0;
      if (VcamWork2* v = vc.get()) v->Land();
    }
  }
  ride::rideGround(*this);
}

void ControllLast::nearGround() {
  if (GetDistance() >= 0.3f) return;
  if (SoundController* sc = SC.get()) sc->Jump();
  // Overrides the isFall that airStep may just have set: this close to the ground it stays on only
  // while a trick clip is playing.
  ride::setBool(*this, "isFall", TrickFX::trickNumber(ride::clip(*this)) != 0);
}

// No input frees a rider lying on its side or pinned against scenery, so after two
// seconds of it the rider falls and the stage brings a new one.
void ControllLast::stuckCheck() {
  const Vec3 pos = transform().position();
  const Vec3 flat{ride.v.x, 0, ride.v.z};
  // Below this speed the direction is mostly noise, so the last clear heading is kept.
  if (glm::length(flat) > 1) DieHeading = math::eulerAngles(math::lookRotation(flat)).y;
  if (rugcheck != 0 || gcount != 0) {
    StuckCount = 0;
    return;
  }
  // True once the board leans more than 60 degrees from upright, as the cosine of 60 is 0.5.
  const bool onSide = transform().up().y < 0.5f;
  const bool pushing = flagB == 1 && flagC == 0;
  // Distance is measured from where the count began, not from the last step, so a slow crawl of
  // more than 1 unit in total also restarts it. An idle upright rider goes back to 0 and never
  // falls for standing still.
  if (!(onSide || pushing) || StuckCount == 0 || glm::length(pos - stuckFrom_) > 1) {
    stuckFrom_ = pos;
    StuckCount = onSide || pushing ? 1 : 0;
    return;
  }
  if (++StuckCount >= kStuckSteps) {
    world().log().info("stuck");
    ride::fall(*this, true, false, true);
  }
}

void ControllLast::hitGun() {
  ride::hitGun(*this);
}

void ControllLast::SetKinematic(bool flag, bool flagx) {
  ride::SetKinematic(*this, flag, flagx);
}

void ControllLast::ApplyLocalPositionToVisuals(WheelCollider& collider) {
  placeWheelVisual(collider);
}

// ---- Contacts -------------------------------------------------------------------------

void ControllLast::OnCollisionEnter(const Collision& collision) {
  const GameObject* other = collision.gameObject;
  const std::string tag = other ? other->tag() : std::string();
  // Touching a rail or half wall neither ends a grind nor counts as landing.
  if (tag != "railx" && tag != "HalfWall") {
    if (grind == 1) grind = 0;
    // OlieCheck marks a jump not yet landed; land clears it, so further contacts do not score
    // again.
    if (ride::touching(*this) && OlieCheck == 1) land();
  }
  if (oCount != 0) {
    oCount = 0;
    world().log().info("UOKL");
  }
}

// Closes a jump: shows the trick name, plays the effect and scores. A contact that dropJudder
// claims changes nothing here, so OlieCheck stays set for the real landing.
void ControllLast::land() {
  if (ride::dropJudder(*this)) return;
  PushCount = 0;
  ride::setText(TrickName, Tricks);
  ride::landingEffect(*this);
  TyakutiTime = 0;
  OlieCheck = 0;
  if (msta != 1) {
    // The drop the rider is created with is no jump of the player's: it arms the scoring
    // and leaves no points, not even a best, behind.
    msta = 1;
    TrickPoint = 0;
    return;
  }
  // Taken before scoreLanding gets hold of the rider's score fields.
  BestScore = std::max(BestScore, static_cast<int>(TrickPoint));
  ride::scoreLanding(*this);
}

void ControllLast::OnTriggerEnter(Collider& other) {
  // firstIn here and lastOut in OnTriggerExit work as a pair, so that repeated contacts with one
  // volume are handled as one entry and one exit.
  if (!ride::firstIn(*this, other)) return;
  World& w = world();
  const std::string tag = other.gameObject().tag();
  SoundController* sc = SC.get();

  if (tag != "rail" && grind == 1) grind = 0;

  if (tag == "ToMssion") {
    w.releaseUnusedAssets();
    if (sc) sc->IdleStop();
    // The store value and isM are set before the scene load and the StartStage call.
    w.store().setInt(keys::PorM, 0);
    if (sc) sc->isM = 1;
    Fade::LoadScene(w, "MissionSelect", 0.1f);
    if (sc) {
      sc->StopStage();
      sc->StartStage();
    }
  } else if (tag == "warp" || tag == "warpm") {
    // Both warps use the same path and differ only in the vector they pass.
    ride::warpDown(*this, tag == "warp" ? Vec3(0, 125, 45) : Vec3(0, 17, 21.9f));
  } else if (tag == "warp2") {
    ride::warpAcross(*this);
  } else {
    ride::enterVolume(*this, other, tag);
  }
}

void ControllLast::OnTriggerStay(Collider& other) {
  ride::stayVolume(*this, other);
}

void ControllLast::OnTriggerExit(Collider& other) {
  if (ride::lastOut(*this, other)) ride::exitVolume(*this, other);
}

// ---- Probes ---------------------------------------------------------------------------

float ControllLast::GetDistance() {
  // The probes are thin members over the ride templates, giving callers with a ControllLast the
  // same results as the step itself.
  return ride::GetDistance(*this);
}
float ControllLast::GetDistanceX() {
  return ride::GetDistanceX(*this);
}
GameObject* ControllLast::GetObject() {
  return ride::GetObject(*this);
}
GameObject* ControllLast::GetObjectAir() {
  return ride::GetObjectAir(*this);
}
GameObject* ControllLast::GetObjectDown() {
  return ride::GetObjectDown(*this);
}
Vec3 ControllLast::GetObjectGri() {
  return ride::GetObjectGri(*this);
}
Vec3 ControllLast::AlignSlope() {
  return ride::AlignSlope(*this);
}
Vec3 ControllLast::AlignSlopeAir() {
  return ride::AlignSlopeAir(*this);
}
float ControllLast::GetSlope() {
  return ride::GetSlope(*this);
}
float ControllLast::GetSlopeBig() {
  return ride::GetSlopeBig(*this);
}
float ControllLast::GetSlopeX() {
  return ride::GetSlopeX(*this);
}
float ControllLast::GetSlopeBigY() {
  return ride::GetSlopeBigY(*this);
}
GameObject* ControllLast::GetHalfDown() {
  return ride::GetHalfDown(*this);
}

// ---- Registry -------------------------------------------------------------------------

TV_COMPONENT(ControllLast) {
  t.field("playerInput", &ControllLast::playerInput);
  t.field("dir", &ControllLast::dir);
  t.field("MaeZahyoTrick", &ControllLast::MaeZahyoTrick);
  t.field("msta", &ControllLast::msta);
  t.field("movementInput", &ControllLast::movementInput);
  t.field("speed", &ControllLast::speed);
  t.field("MaxSpeed", &ControllLast::MaxSpeed);
  t.field("animCon", &ControllLast::animCon);
  t.field("Character", &ControllLast::Character);
  t.field("tcount", &ControllLast::tcount);
  t.field("height", &ControllLast::height);
  t.field("Board", &ControllLast::Board);
  t.field("force", &ControllLast::force);
  t.field("hcheck", &ControllLast::hcheck);
  t.field("ragdollRigidbodyArray", &ControllLast::ragdollRigidbodyArray);
  t.field("rugcheck", &ControllLast::rugcheck);
  t.field("grind", &ControllLast::grind);
  t.field("dirCount", &ControllLast::dirCount);
  t.field("hitPos", &ControllLast::hitPos);
  t.field("DispTime", &ControllLast::DispTime);
  t.field("DieTime", &ControllLast::DieTime);
  t.field("DispCheck", &ControllLast::DispCheck);
  t.field("OlieCheck", &ControllLast::OlieCheck);
  t.field("OneFive", &ControllLast::OneFive);
  t.field("Second", &ControllLast::Second);
  t.field("Third", &ControllLast::Third);
  t.field("TrickPoint", &ControllLast::TrickPoint);
  t.field("TyakutiTime", &ControllLast::TyakutiTime);
  t.field("MaeTrickPoint", &ControllLast::MaeTrickPoint);
  t.field("TrickPointText", &ControllLast::TrickPointText);
  t.field("RatioText", &ControllLast::RatioText);
  t.field("TrickKind", &ControllLast::TrickKind);
  t.field("TyakutiEffect", &ControllLast::TyakutiEffect);
  t.field("GrindEffect", &ControllLast::GrindEffect);
  t.field("SpeedEffect", &ControllLast::SpeedEffect);
  t.field("HitEffect", &ControllLast::HitEffect);
  t.field("GetItem", &ControllLast::GetItem);
  t.field("source", &ControllLast::source);
  t.field("vc", &ControllLast::vc);
  t.field("Head", &ControllLast::Head);
  t.field("Die", &ControllLast::Die);
  t.field("DieExport", &ControllLast::DieExport);
  t.field("V1", &ControllLast::V1);
  t.field("V2", &ControllLast::V2);
  t.field("V3", &ControllLast::V3);
  t.field("V4", &ControllLast::V4);
  t.field("DiePosition", &ControllLast::DiePosition);
  t.field("TotalScore", &ControllLast::TotalScore);
  t.field("MissionCheck", &ControllLast::MissionCheck);
  t.field("BestScore", &ControllLast::BestScore);
  t.field("IdleCount", &ControllLast::IdleCount);
  t.field("TrickCount", &ControllLast::TrickCount);
  t.field("SC", &ControllLast::SC);
  t.field("Skin", &ControllLast::Skin);
  t.field("BoardSkin", &ControllLast::BoardSkin);
  t.field("TrickName", &ControllLast::TrickName);
  t.field("Tricks", &ControllLast::Tricks);
  t.field("tf", &ControllLast::tf);
  t.field("pm", &ControllLast::pm);
  t.field("chargeTime", &ControllLast::chargeTime);
  t.field("Agility", &ControllLast::Agility);
  t.field("normalSlope", &ControllLast::normalSlope);
  t.field("Freezing", &ControllLast::Freezing);
  t.field("SpinPoint", &ControllLast::SpinPoint);
  t.field("RCount", &ControllLast::RCount);
  t.field("axleInfos", &ControllLast::axleInfos);
  t.field("maxMotorTorque", &ControllLast::maxMotorTorque);
  t.field("motor", &ControllLast::motor);
  t.field("Front", &ControllLast::Front);
  t.field("Lear", &ControllLast::Lear);
  t.field("PushCount", &ControllLast::PushCount);
  t.field("oCount", &ControllLast::oCount);
  t.field("IL", &ControllLast::IL);
  t.field("cint", &ControllLast::cint);
  t.field("gcount", &ControllLast::gcount);
  t.field("tude", &ControllLast::tude);
  t.field("tems", &ControllLast::tems);
  t.field("goCount", &ControllLast::goCount);
  t.field("ssCount", &ControllLast::ssCount);
  t.field("vcount", &ControllLast::vcount);
  t.field("flagA", &ControllLast::flagA);
  t.field("flagB", &ControllLast::flagB);
  t.field("flagC", &ControllLast::flagC);
  t.field("flagG", &ControllLast::flagG);
  t.field("SpinRemote", &ControllLast::SpinRemote);
  t.field("DieHeading", &ControllLast::DieHeading);
  t.field("StuckCount", &ControllLast::StuckCount);
  t.field("PushTopSpeed", &ControllLast::PushTopSpeed);
  // The only method registered by name; the other entries are fields.
  t.method("hitGun", &ControllLast::hitGun);
}

}  // namespace tv
