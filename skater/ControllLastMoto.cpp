/*
 * Moves a skateboarder from a stored heading and a scalar speed that are turned into board
 * velocity, with a force used for the jump. Each physics step refreshes stats and the speed cap,
 * turns the stick into a world direction, handles an airborne trick, then takes a near-ground or
 * an air path by the distance below. The near-ground path steers or coasts; the air path tilts the
 * rider and counts steps in slopeTime. Collision callbacks share that state: isGround and
 * slopeTime decide whether a contact counts as a landing, and soCheck picks how it is scored.
 */
#include "skater/ControllLastMoto.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "skater/FreeRide.h"

namespace tv {

namespace {

// The trick clips of the air phase: every trick but "SuperDude".
bool airTrick(std::string_view c) {
  // Number 0 is treated as no trick here and in nearGround. Number 8 is shut out only here, so
  // that clip gets no spin, air points or crash probe from trickAir but still jumps in nearGround.
  const int n = TrickFX::trickNumber(c);
  return n != 0 && n != 8;
}

// Approaches `target`; a pitch of zero keeps the target free of any tilt about x.
Quat flatWhenLevel(Quat target, float pitchDegrees) {
  // Dropping x leaves the quaternion shorter than unit length, hence the normalize before callers
  // slerp to it. A pure 30 degree pitch, about (w 0.966, x 0.259), becomes the identity. The
  // approach itself is the caller's slerp.
  if (pitchDegrees == 0) {
    target.x = 0;
    target = glm::normalize(target);
  }
  return target;
}

}  // namespace

void ControllLastMoto::Awake() {
  // The input object has to exist before onEnable hands this rider to ride::enableInput.
  playerInput = std::make_unique<PlayerControll>(world());
  onEnable();
}

void ControllLastMoto::onEnable() {
  ride::enableInput(*this);
}

void ControllLastMoto::onDisable() {
  ride::disableInput(*this);
}

void ControllLastMoto::Start() {
  ride::setUp(*this);
  World& w = world();
  Head = w.find("face");
  source2 = ride::findComponent<ImpulseSource>(w, "Shake2");
  slopeTime = 0;
  soCheck = 0;
  Limitations = 0;
  SpinPoint = 0;
  DeltaRotation = 0;
  RCount = 0;
  SCount = 0;
  skateBoard = w.find("skateboard");
  ride::paintBoard(w, BoardsMaterials, BoardSkin);
  // Both remembered positions start at the real one. Left at zero, a rider starting below height 0
  // would look as if it were falling on its first air step.
  MaeZahyoz = transform().position();
  MaeZahyoLast = MaeZahyoz;
}

void ControllLastMoto::stats() {
  Paramaters* p = pm.get();
  if (!p) return;
  // Zero means not loaded yet, here and for MaxSpeed and Agility below, so each stat is read once
  // when it comes back nonzero and is tried again every step while it stays zero or pm is null.
  if (height == 0) {
    height = static_cast<float>(ride::statOf(*this, p->SkinHeight, Skin));
    chargeTime = 1;
  }
  const float base = static_cast<float>(ride::statOf(*this, p->SkinSpeed, Skin) +
                                        ride::statOf(*this, p->BoardSpeed, BoardSkin));
  if (MaxSpeed == 0) MaxSpeed = base + 140;
  if (Agility == 0) {
    Agility = static_cast<float>(ride::statOf(*this, p->BoardAgility, BoardSkin));
    world().log().info(fmt::format("This Could{}", Agility));
  }
}

void ControllLastMoto::FixedUpdate() {
  Transform& tr = transform();
  ride.v = ride::velocity(*this);
  stats();
  if (ride::runGate(*this, false)) return;

  if (Paramaters* p = pm.get()) {
    const float x = tr.localEulerAngles().x;
    const float base = static_cast<float>(ride::statOf(*this, p->SkinSpeed, Skin) +
                                          ride::statOf(*this, p->BoardSpeed, BoardSkin));
    // The cap is worked out afresh every step from the pitch. Nose down between 10 and 60 degrees
    // adds 600, so a base of 100 gives 240 on the flat and 840 on such a slope. Uphill angles read
    // as values near 360 and get the flat cap.
    MaxSpeed = (x > 10 && x < 60) ? base + 600 + 140 : base + 140;
  }
  if (ParticleSystem* fx = SpeedEffect.get()) {
    // The isPlaying tests make Play and Stop fire only when speed crosses 500, so a running effect
    // is not restarted every step.
    if (speed > 500 && !fx->isPlaying())
      fx->Play();
    else if (speed <= 500 && fx->isPlaying())
      fx->Stop();
  }
  trickName();
  ride::chargeRoll(*this, false);
  ride::rollingSound(*this, 500, 320);

  const Vec2 m = ride::readMove(*this);
  const float x = m.x, y = m.y;
  movementInput = m;
  dir = Vec3(x, 0, y);
  // LastCheck chooses between steer and coastBySlope in nearGround. Inside a "top" volume it stays
  // 0, so the stick is ignored there and the board coasts.
  LastCheck = (x != 0 || y != 0) && isTop == 0 ? 1 : 0;

  ride::headLow(*this);
  ride::multiplierBars(*this, source2.get());
  if (grind == 1) {
    TrickPoint += 2;
    TyakutiTime += 0.2f;
    world().log().info("GRIND");
  }
  if (ride::clip(*this) == "grindX") {
    const Vec3 e = tr.eulerAngles();
    tr.setRotation(math::euler(e.x, e.y, 0));
  }
  // Constraints are cleared at the start of the motion part of each step. forceJump, nearGround
  // and airStep put back the ones they need, so they must run after this.
  if (Rigidbody* b = Board.get()) b->removeRotationConstraints();
  dir = tr.transformDirection(dir);
  // MaeZahyo is a world direction, so dir has to be transformed first. The result is 0 only when
  // the stick points exactly along the stored heading, which is what steer tests for.
  tenkai = glm::distance(MaeZahyo, dir);

  trickAir(x);
  if (GetDistance() < 0.3f)
    nearGround(x, y);
  else
    airStep();
  stuckFall();
  // After more than 15 air steps above a half, isGround is forced to 1 so that OnCollisionEnter
  // will accept the next contact as a landing.
  if (slopeTime > 15)
    if (GameObject* half = GetHalfDown())
      if (ride::contains(half->name(), "Half")) isGround = 1;
}

// The trick name stays up for forty steps.
void ControllLastMoto::trickName() {
  if (!TrickName) {
    TrickName = ride::findComponent<Text>(world(), "TrickName");
    return;
  }
  Text* t = TrickName.get();
  if (!t || t->text.empty()) return;
  TrickNameTime += 1;
  if (TrickNameTime > 40) {
    t->text.clear();
    TrickNameTime = 0;
  }
}

// A sideways stick in the air spins the rider from its third step on; the camera anchor
// turns back by as much, so the camera holds still while the rider turns under it.
void ControllLastMoto::spin(float x) {
  FreezeRotate* fr = ride::freezeRotate(*this);
  const float d = GetDistance();
  if (d > 0.3f && std::abs(x) > 0.4f) {
    SCount += 1;
    if (fr) fr->flagx = 0;
    if (VcamWork2* v = vc.get()) v->Jump();
    if (SCount < 3) return;
    SpinCheck = 1;
    if (RCount == 0) RCount = 1;
    if (DeltaRotation == 0) DeltaRotation = 1;
    transform().rotate({0, x * 6, 0});
    // The anchor's local yaw therefore records how far the rider has spun, and the landing check
    // below reads the turn from it.
    if (GameObject* f = Freezing.get()) f->transform().rotate({0, x * -6, 0});
    if (fr) fr->flag = 1;
    SpinPoint += x;
  } else if (d <= 0.3f && RCount == 1 && SpinCheck == 1) {
    if (DeltaRotation == 1) {
      SCount = 0;
      const GameObject* f = Freezing.get();
      const float h = f ? f->transform().localEulerAngles().y : 0;
      // At full stick a step turns 6 degrees, so 30 turning steps move an anchor that began at 0
      // to 180, inside the half-turn band, while 60 steps bring it back round to 0. A missing
      // anchor also reads 0 and counts as a whole turn.
      if (!(h > 110 && h < 250)) {
        // Landed near a whole turn: the spin costs speed.
        if (fr) fr->flagx = 0;
        speed *= 0.7f;
      } else {
        // Landed about half a turn round: ride on the other way.
        Transform& tr = transform();
        tr.setRotation(math::euler(0, tr.eulerAngles().y - 180, 0));
        if (fr) fr->rotatex();
        RCount = 0;
        if (VcamWork2* v = vc.get()) v->Land();
      }
      // Clearing this keeps one spin from being judged twice; the next spin sets it again on its
      // third step.
      DeltaRotation = 0;
    }
    SpinCheck = 0;
  }
}

void ControllLastMoto::trickAir(float x) {
  if (!airTrick(ride::clip(*this))) {
    // Once the clip is no longer an air trick, the spin state is dropped without being judged, so
    // a later trick does not inherit it.
    if (SpinRemote == 1) {
      SpinCheck = 0;
      if (FreezeRotate* fr = ride::freezeRotate(*this)) fr->flag = 0;
      RCount = 0;
    }
    return;
  }
  if (SpinRemote == 1) spin(x);
  ride::airPoints(*this);
  // The crash probe is skipped while either flag is set, so a fall is not started on top of one of
  // those states. Points have already been added by then.
  if (rugcheck != 0 || hcheck != 0) return;
  GameObject* hit = GetObjectAir();
  if (!hit) return;
  if (ride::contains(hit->name(), "cola") || ride::contains(hit->name(), "Half")) return;
  for (std::string_view spared : {"HalfWall", "LastHalf", "Ignore", "ToMssion"})
    if (ride::contains(hit->tag(), spared)) return;
  ride::fall(*this, true, true, true);
}

// The jump is a force along up on the first near-ground step of a trick clip.
void ControllLastMoto::forceJump() {
  Transform& tr = transform();
  const std::string_view c = ride::clip(*this);
  float k = 1.205f;
  if (c == "Stiffy" || c == "MelonGrab") {
    k = 1.605f;
  } else if (c == "SuperDude") {
    k = 2.605f;
  } else {
    // A launch steeper than 70 degrees nose up is snapped to 85 with no roll, which leaves almost
    // no horizontal forward component and sends the rider nearly straight up.
    if (ride::pitch(*this) < -70) tr.setRotation(math::euler(-85, tr.eulerAngles().y, 0));
    if (GameObject* half = GetHalfDown())
      if (ride::contains(half->name(), "Half")) soCheck = 1;
  }
  Rigidbody* b = Board.get();
  if (b) b->freezeOnlyRotationZ();
  const Vec3 f = tr.forward();
  // Lift is chargeTime x height x k: with a charge of 1 and a height of 200, the default k gives
  // 241 and "Stiffy" gives 321. Resetting chargeTime below must come after this, or the charge
  // would be lost.
  ride::addForce(*this, {f.x * speed * chargeTime / 15, chargeTime * height * k, f.z * speed / 15});
  tcheck = 1;
  chargeTime = 1;
}

void ControllLastMoto::nearGround(float x, float y) {
  Transform& tr = transform();
  const float t = ride::dt(*this);
  const std::string_view c = ride::clip(*this);
  if (TrickFX::trickNumber(c) != 0) {
    isGround = 1;
    if (TrickF* p = tf.get()) Tricks = p->Tricks;
    // tcheck allows one jump per trick. It is cleared again only by a near-ground step whose clip
    // is not a trick, so a clip that lasts several steps near the ground does not add force each
    // time.
    if (tcheck == 0 && hcheck == 0) forceJump();
    const float s = GetSlopeX();
    const Quat target = flatWhenLevel(math::lookRotation(MaeZahyo) * math::euler(-s, 0, 0), s);
    tr.setRotation(math::slerp(tr.rotation(), target, t));
    if (Rigidbody* b = Board.get()) b->freezeOnlyRotationZ();
  } else {
    ride::setBool(*this, "isLand", false);
    tcheck = 0;
  }
  if (c == "Fall") {
    if (SoundController* sc = SC.get()) sc->Land();
    ride::setBool(*this, "isLand", true);
    OlieCheck = 0;
    // Restarting the count makes the next flight take a fresh AbsoAngle reading in airStep.
    slopeCount = 0;
  }
  ride::setBool(*this, "isFall", false);

  if (LastCheck == 1)
    steer(x, y);
  else
    coastBySlope();
  // Excess speed drains by 1 a step instead of being clamped, so momentum from a descent carries
  // onto the flat: 600 over the cap takes 600 steps to lose. Inside a BigSlope volume nothing is
  // drained.
  if (BigSlopeFlag != 1 && speed > MaxSpeed) speed -= 1;
}

void ControllLastMoto::steer(float x, float y) {
  Transform& tr = transform();
  const float t = ride::dt(*this);
  normalSlope = AlignSlope();
  ride::tiltUpOnto(*this, normalSlope, 360);
  if (GetObjectDown()) {
    if (tenkai == 0) {
      tcount += 1;
      if (tcount >= 3) {
        ride::setBool(*this, "isPush", y > 0.7f);
        ride::setBool(*this, "isRight", y <= 0.7f && x > 0.7f);
        tcount = 0;
      }
    }
    if (y > 0.7f) {
      ride::setBool(*this, "isPush", true);
      ride::setBool(*this, "isLeft", false);
      ride::setBool(*this, "isRight", x > 0.7f);
      if (x <= 0.7f && speed < MaxSpeed) speed += 2.5f;
    } else {
      ride::setBool(*this, "isPush", false);
      ride::setBool(*this, "isRight", x > 0.7f);
    }
  }
  ride::turnToward(*this, dir, t * 1.5f * (Agility / 200));
  pcount += 1;
  // The first ten steps of steering leave the velocity alone, and coastBySlope restarts the count.
  // After that a speed of 600 facing level gives 20 horizontally, while the vertical velocity is
  // kept so falling is not cancelled.
  if (pcount > 10)
    if (Rigidbody* b = Board.get()) {
      const Vec3 f = tr.forward();
      b->setVelocity({f.x * speed / 30, b->velocity().y, f.z * speed / 30});
    }
  // Stored as the heading that coastBySlope turns toward once the stick is let go, that nearGround
  // aligns a trick to, and that the next step compares against.
  MaeZahyo = dir;
  MaeZahyox = tr.position();
  // With something reported by GetObject, the rider is swung hard toward the stick and stood
  // level, overriding the slope tilt made above.
  if (GetObject() && hcheck == 0) {
    ride::turnToward(*this, dir, t * 500);
    tr.setRotation(math::euler(0, tr.eulerAngles().y, 0));
  }
}

// Let go, the board runs on along its remembered heading, losing speed on the flat, more
// uphill, gaining downhill; a stalled climb turns it round to roll back down.
void ControllLastMoto::coastBySlope() {
  Transform& tr = transform();
  ride::setBool(*this, "isPush", false);
  ride::setBool(*this, "isRight", false);
  ride::setBool(*this, "isLeft", false);
  pcount = 0;
  normalSlope = AlignSlope();
  ride::tiltUpOnto(*this, normalSlope, 360);
  // Local angles run from 0 to 360, so nose up appears above 180. Within one degree of level the
  // speed loses 0.55 percent a step, steeper climbs lose 2 percent, and descents gain 0.5 percent.
  const float a = tr.localEulerAngles().x;
  if (a > 180) {
    if (a > 359) {
      speed *= 0.9945f;
    } else {
      speed *= 0.98f;
      // A speed of 30.5 falls to 29.89 and trips this. The half turn makes the same slope read as
      // downhill on the next step, and the tenfold boost to about 299 gets the board rolling
      // instead of stalling again.
      if (speed < 30) {
        tr.rotate({0, 180, 0});
        MaeZahyo = tr.forward();
        speed *= 10;
      }
    }
  } else {
    speed *= a < 1 ? 0.9945f : 1.005f;
  }
  ride::turnToward(*this, MaeZahyo, ride::dt(*this) * 1.5f * (Agility / 200));
  if (Rigidbody* b = Board.get()) {
    const Vec3 f = tr.forward();
    b->setVelocity({f.x * speed / 30, b->velocity().y, f.z * speed / 30});
  }
}

void ControllLastMoto::airStep() {
  Transform& tr = transform();
  const float t = ride::dt(*this);
  const Vec3 pos = tr.position();
  if (pos.y < MaeZahyoz.y) {
    ride::setBool(*this, "isFall", true);
    ride::setBool(*this, "isLand", false);
    Tricks.clear();
  }
  const std::string_view c = ride::clip(*this);
  if (c == "Fall" || TrickFX::trickNumber(c) != 0) {
    // The slope probe runs every fourth step only; the steps between keep its normal.
    if (Limitations++ % 4 == 0) normalSlope = AlignSlope();
    slopeTime += 1;
    ride::tiltUpOnto(*this, normalSlope, 360);
    // The first two counted steps only store the reference angle. From the third, the slope
    // reading sets a pitch of 15 percent of itself, so 40 gives 6 degrees, nose down unless the
    // current reading has risen above the reference.
    if (BigSlopeFlag != 1) {
      slopeCount += 1;
      if (slopeCount >= 3) {
        slope = GetSlopeBig() * 0.15f;
        if (AbsoAngle < GetSlopeBigY()) slope = -slope;
        const Quat target =
            flatWhenLevel(math::lookRotation(tr.forward()) * math::euler(slope, 0, 0), slope);
        tr.setRotation(math::slerp(tr.rotation(), target, 2 * t));
        if (Rigidbody* b = Board.get())
          b->setConstraints(b->constraints() | RigidbodyConstraints::FreezeRotationY);
      } else {
        AbsoAngle = GetSlopeBigY();
      }
    }
  }
  MaeZahyoz = pos;
}

// A bail that lies still for more than thirty steps ends the run.
void ControllLastMoto::stuckFall() {
  const Vec3 pos = transform().position();
  // Only height is compared, so a fallen rider sliding along level ground counts as still too.
  if (ride::clip(*this) == "Fall" && std::abs(pos.y - MaeZahyoLast.y) < 0.03f) {
    BugCount += 1;
    if (BugCount > 30 && rugcheck == 0) ride::fall(*this, true, false, true);
  }
  MaeZahyoLast = pos;
}

// Come down nose steeply up off a wall: ride away the other way.
void ControllLastMoto::turnAround() {
  if (ride::pitch(*this) >= -50) return;
  Transform& tr = transform();
  tr.rotate({0, 180, 0});
  MaeZahyo = tr.forward();
}

void ControllLastMoto::land(bool withSpin) {
  ride::setText(TrickName, Tricks);
  TrickNameTime = 0;
  // This has to be tested before TyakutiTime is cleared below; a value of exactly 60 gets no
  // big-landing effects.
  if (TyakutiTime > 60) {
    if (ParticleSystem* fx = TyakutiEffect.get()) {
      fx->transform().setPosition(transform().position());
      fx->Play();
    }
    if (ImpulseSource* s = source.get()) s->GenerateImpulse();
    if (SoundController* sc = SC.get()) sc->BigLand();
  }
  TyakutiTime = 0;
  OlieCheck = 0;
  const float spin = SpinPoint;
  if (!withSpin) SpinPoint = 0;
  ride::scoreLanding(*this);
  if (!withSpin) SpinPoint = spin;  // kept for a landing that counts them
}

void ControllLastMoto::OnCollisionEnter(const Collision& collision) {
  const GameObject* other = collision.gameObject;
  const std::string tag = other ? other->tag() : std::string();
  if (tag == "rail" || tag == "HalfWall") return;
  // A grind ends on contact with anything else, even when the checks below go on to reject the
  // contact as a landing.
  if (grind == 1) grind = 0;
  if (isGround != 1) return;
  SoundController* sc = SC.get();
  // After a jump from a half, contacts within the first 15 counted air steps are ignored and
  // slopeTime is left running, so brushing the wall at takeoff does not end the flight. The 16th
  // step onward lands, turns the rider round if it is steep enough, and scores without the spin.
  if (soCheck == 1) {
    if (slopeTime <= 15) return;
    turnAround();
    if (sc) sc->Land();
    ride::setBool(*this, "isLand", true);
    if (OlieCheck == 1) land(false);
  } else {
    if (sc) sc->Land();
    ride::setBool(*this, "isLand", true);
    if (OlieCheck == 1) land(true);
    if (slopeTime > 15) turnAround();
  }
  slopeTime = 0;
}

void ControllLastMoto::OnCollisionStay(const Collision&) {
  // The flag runs against its name: it is 0 while contact lasts and 1 once it ends, which arms
  // OnCollisionEnter for the next landing.
  isGround = 0;
}

void ControllLastMoto::OnCollisionExit(const Collision&) {
  isGround = 1;
  ride::setBool(*this, "isLand", false);
}

void ControllLastMoto::OnTriggerEnter(Collider& other) {
  if (!ride::firstIn(*this, other)) return;
  const std::string tag = other.gameObject().tag();
  Transform& tr = transform();
  if (tag != "rail" && grind == 1) grind = 0;
  if (tag == "ToMssion") {
    ride::toMission(world(), SC.get());
  } else if (tag == "warp") {
    speed = 0;
    ride::setBool(*this, "isPush", false);
    ride::teleport(*this, {0, 125, 45});
    ride::setBool(*this, "isFall", true);
    ride::setBool(*this, "isLand", false);
    // The heading must follow the new facing, or coasting would turn the rider back toward the
    // direction held before the warp. In the next branch it is read after the quarter turn for the
    // same reason.
    MaeZahyo = tr.forward();
  } else if (tag == "warp2") {
    ride::teleport(*this, {-70, 75, 265});
    tr.rotate({0, 90, 0});
    speed = 0;
    ride::setBool(*this, "isPush", false);
    MaeZahyo = tr.forward();
  } else if (tag == "top") {
    isTop = 1;
  } else if (tag != "warpm") {
    // BigSlope sets its flag here and is still passed on to the shared volume handling, as it is
    // on exit. A "warpm" volume is ignored altogether.
    if (tag == "BigSlope") BigSlopeFlag = 1;
    ride::enterVolume(*this, other, tag);
  }
}

void ControllLastMoto::OnTriggerStay(Collider& other) {
  ride::stayVolume(*this, other);
}

void ControllLastMoto::OnTriggerExit(Collider& other) {
  if (!ride::lastOut(*this, other)) return;
  const GameObject& o = other.gameObject();
  if (o.compareTag("top")) {
    isTop = 0;
  } else if (o.compareTag("rail")) {
    ride::endGrind(*this);
  } else {
    if (o.compareTag("BigSlope")) BigSlopeFlag = 0;
    ride::exitVolume(*this, other);
  }
}

void ControllLastMoto::hitGun() {
  ride::hitGun(*this);
}

void ControllLastMoto::SetKinematic(bool flag, bool flagx) {
  ride::SetKinematic(*this, flag, flagx);
}

float ControllLastMoto::GetDistance() {
  return ride::GetDistance(*this, 10);
}
GameObject* ControllLastMoto::GetObject() {
  return ride::GetObject(*this);
}
GameObject* ControllLastMoto::GetObjectAir() {
  return ride::GetObjectAir(*this);
}
GameObject* ControllLastMoto::GetObjectDown() {
  return ride::GetObjectDown(*this, 5);
}
Vec3 ControllLastMoto::AlignSlope() {
  return ride::AlignSlope(*this);
}
float ControllLastMoto::GetSlopeBig() {
  return ride::GetSlopeBig(*this);
}
float ControllLastMoto::GetSlopeX() {
  return ride::GetSlopeX(*this);
}
float ControllLastMoto::GetSlopeBigY() {
  return ride::GetSlopeBigY(*this);
}
GameObject* ControllLastMoto::GetHalfDown() {
  return ride::GetHalfDown(*this);
}

// Members are registered by string, so renaming one in C++ leaves the registered name as it was.
// Counters that Start resets, such as slopeTime and SpinPoint, lose whatever value was set before
// Start runs.
TV_COMPONENT(ControllLastMoto) {
  t.field("dir", &ControllLastMoto::dir);
  t.field("MaeZahyo", &ControllLastMoto::MaeZahyo);
  t.field("movementInput", &ControllLastMoto::movementInput);
  t.field("speed", &ControllLastMoto::speed);
  t.field("MaxSpeed", &ControllLastMoto::MaxSpeed);
  t.field("tenkai", &ControllLastMoto::tenkai);
  t.field("tcount", &ControllLastMoto::tcount);
  t.field("tcheck", &ControllLastMoto::tcheck);
  t.field("height", &ControllLastMoto::height);
  t.field("hcheck", &ControllLastMoto::hcheck);
  t.field("rugcheck", &ControllLastMoto::rugcheck);
  t.field("grind", &ControllLastMoto::grind);
  t.field("DispCheck", &ControllLastMoto::DispCheck);
  t.field("OlieCheck", &ControllLastMoto::OlieCheck);
  t.field("TrickPoint", &ControllLastMoto::TrickPoint);
  t.field("TyakutiTime", &ControllLastMoto::TyakutiTime);
  t.field("Die", &ControllLastMoto::Die);
  t.field("DieExport", &ControllLastMoto::DieExport);
  t.field("TotalScore", &ControllLastMoto::TotalScore);
  t.field("MissionCheck", &ControllLastMoto::MissionCheck);
  t.field("BestScore", &ControllLastMoto::BestScore);
  t.field("Tricks", &ControllLastMoto::Tricks);
  t.field("chargeTime", &ControllLastMoto::chargeTime);
  t.field("Agility", &ControllLastMoto::Agility);
  t.field("isGround", &ControllLastMoto::isGround);
  t.field("isTop", &ControllLastMoto::isTop);
  t.field("LastCheck", &ControllLastMoto::LastCheck);
  t.field("soCheck", &ControllLastMoto::soCheck);
  t.field("slopeTime", &ControllLastMoto::slopeTime);
  t.field("SpinRemote", &ControllLastMoto::SpinRemote);
  t.field("SpinCheck", &ControllLastMoto::SpinCheck);
  t.field("SCount", &ControllLastMoto::SCount);
  t.field("RCount", &ControllLastMoto::RCount);
  t.field("DeltaRotation", &ControllLastMoto::DeltaRotation);
  t.field("SpinPoint", &ControllLastMoto::SpinPoint);
  t.field("BigSlopeFlag", &ControllLastMoto::BigSlopeFlag);
  t.field("TrickNameTime", &ControllLastMoto::TrickNameTime);
  t.field("BugCount", &ControllLastMoto::BugCount);
  t.field("pcount", &ControllLastMoto::pcount);
  t.field("BoardsMaterials", &ControllLastMoto::BoardsMaterials);
  t.method("hitGun", &ControllLastMoto::hitGun);
}

}  // namespace tv
