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
#include "skater/FreezeRotate.h"

namespace tv {

namespace {

constexpr Vec3 kDown{0, -1, 0};

// Jump factor of a pop out of a grind. The board pops from a rail with nothing soaking up
// the impulse, so a factor much above a ground ollie's 3.5 sends it many metres up and holds
// it there for seconds; this one rises at most half again as high as a ground ollie.
constexpr float kGrindOllie = 4.0f;
constexpr float kChargeKnee = 1.5f;
constexpr float kChargePastKnee = 0.55f;

bool isGroundClip(std::string_view c) {
  return c == "Charge" || c == "skateboardingx" || c == "pushxx" || c == "flip_trickX";
}

template <typename T>
T* findComponent(World& w, std::string_view name) {
  GameObject* o = w.find(name);
  return o ? o->getComponent<T>() : nullptr;
}

void play(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* s = p.get()) s->Play();
}

void stop(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* s = p.get()) s->Stop();
}

void setFill(const Ref<Image>& image, float amount) {
  if (Image* i = image.get()) i->setFillAmount(amount);
}

void addFill(const Ref<Image>& image, float delta) {
  if (Image* i = image.get()) i->setFillAmount(i->fillAmount() + delta);
}

void setText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.get()) t->text = std::move(value);
}

// Only a real change: every rescale of a collider makes physics rebuild the body.
void setScale(const ObjectHandle& h, const Vec3& scale) {
  if (GameObject* g = h.get())
    if (g->transform().localScale() != scale) g->transform().setLocalScale(scale);
}

void setVolume(AudioSource* s, float v) {
  if (s) s->volume = std::clamp(v, 0.0f, 1.0f);
}

bool contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

}  // namespace

// ---- Creation -------------------------------------------------------------------------

void ControllLast::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  onEnable();
}

// A wrapper that cannot enable leaves the stick at rest; nothing to report.
void ControllLast::onEnable() {
  try {
    playerInput->Enable();
  } catch (const std::exception&) {
  }
}

void ControllLast::onDisable() {
  try {
    playerInput->Disable();
  } catch (const std::exception&) {
    world().log().info("FW");
  }
}

void ControllLast::Start() {
  World& w = world();
  GameObject& self = gameObject();

  msta = 0;
  gcount = 0;
  cint = 0;
  FR_ = w.find("FR");
  FL_ = w.find("FL");
  BR_ = w.find("BR");
  BL_ = w.find("BL");
  Front = w.find("FrontForwa");
  IL = Front ? Front->getComponent<isLandCheck>() : nullptr;
  Lear = w.find("FrontLear");

  DieHeading = transform().eulerAngles().y;
  StuckCount = 0;
  SpinRemote = 0;
  if (auto* rc = findComponent<RemoteConfig>(w, "RemoteConfig"))
    if (rc->SpinRemote == 1 || rc->SpinRemote == 2) SpinRemote = rc->SpinRemote;

  SpinPoint = 0;
  Freezing = w.find("Freeze");
  pm = self.getComponent<Paramaters>();
  tf = self.getComponent<TrickFX>();
  vc = findComponent<VcamWork2>(w, "StageManager");

  V1 = w.find("CM vcam1");
  V2 = w.find("CM vcam2");
  V3 = w.find("CM vcam3");
  V4 = w.find("CM vcam4");
  for (const ObjectHandle* h : {&V1, &V2, &V3, &V4}) {
    GameObject* cam = h->get();
    VirtualCamera* v = cam ? cam->getComponent<VirtualCamera>() : nullptr;
    if (!v) continue;
    GameObject* target = h == &V4 ? Freezing.get() : &self;
    v->setFollow(target);
    v->setLookAt(target);
  }

  Skin = w.store().getInt(keys::Skin);
  BoardSkin = w.store().getInt(keys::Board);
  // A save without a valid skin rides skater 1, as the stat tables do.
  const int model = Skin >= 1 && Skin <= 15 ? Skin : 1;
  if (model != Skin) w.log().info(fmt::format("Skin {} has no skater model: showing 1", Skin));
  Character.reset();
  for (int n = 1; n <= 15; ++n) {
    GameObject* o = w.find(keys::numbered("ShortPants", n));
    if (!o) continue;
    if (n == model)
      Character = o;
    else
      o->setActive(false);
  }

  OneFive = findComponent<Image>(w, "X1.5");
  Second = findComponent<Image>(w, "X2");
  Third = findComponent<Image>(w, "X3");
  TrickPointText = findComponent<Text>(w, "Point");
  RatioText = findComponent<Text>(w, "Ratio");
  GameObject* character = Character.get();
  animCon = character ? character->getComponentInChildren<Animator>(true) : nullptr;

  tcount = 0;
  hcheck = 0;
  speed = 1;
  Board = self.getComponent<Rigidbody>();
  ragdollRigidbodyArray.clear();
  if (character)
    for (Rigidbody* rb : character->getComponentsInChildren<Rigidbody>())
      ragdollRigidbodyArray.emplace_back(rb);

  rugcheck = 0;
  DispTime = 0;
  DispCheck = 0;
  dirCount = 0;
  grind = 0;
  TrickKind = 1;
  TrickPoint = 0;
  TyakutiTime = 0;
  setFill(Second, 0);
  setFill(Third, 0);
  setFill(OneFive, 0);
  setText(RatioText, "");

  TyakutiEffect = findComponent<ParticleSystem>(w, "TyakutiEffect");
  GrindEffect = findComponent<ParticleSystem>(w, "GrindEffect");
  SpeedEffect = findComponent<ParticleSystem>(w, "SpeedEffect");
  HitEffect = findComponent<ParticleSystem>(w, "HitEffect");
  GetItem = findComponent<ParticleSystem>(w, "GetItem");
  source = findComponent<ImpulseSource>(w, "Shake");
  Die = 0;
  DieExport = 0;

  SetKinematic(true, false);

  MissionCheck = 0;
  BestScore = 0;
  IdleCount = 0;
  SC = findComponent<SoundController>(w, "BGMManager");
  TrickName = findComponent<Text>(w, "TrickName");
  setText(TrickName, "");
  flagG = 0;
}

// ---- Stick, once per rendered frame ---------------------------------------------------

void ControllLast::Update() {
  Vec2 m{0};
  try {
    if (playerInput) m = playerInput->Player().Move().ReadValue<Vec2>();
  } catch (const std::exception&) {
    m = Vec2(0);  // a disposed wrapper reads as a stick at rest
  }
  const float x = m.x, y = m.y;
  movementInput = m;
  dir = Vec3(x, 0, y);
  if (x == 0 && y == 0) {
    flagA = flagB = flagC = 0;
    return;
  }
  flagA = 1;
  if (-0.25f < x && x < 0.25f) {
    if (y > 0.8f) flagG = 1;
  } else {
    flagG = 0;
  }
  if (x > 0.6f || y < -0.6f || x < -0.6f || y > 0.6f) {
    flagB = 1;
    flagC = (-0.2f < x && x < 0.2f && y < -0.8f) ? 1 : 0;
  } else {
    flagB = 0;
  }
}

// ---- The physics step -----------------------------------------------------------------

void ControllLast::FixedUpdate() {
  v_ = velocity();
  stats();
  if (!Head) Head = world().find("face");
  if (runGate()) return;
  grindClip();
  grindDrive();
  multiplierBars();
  pitchAndDescent();
  chargeRoll();
  rollingSound();
  trickJump();
  ridingClip();
  steerAndPush();
  if (speed > MaxSpeed) speed -= 1;
  airOrGround();
  nearGround();
  railProbe();
  fastRideAlignment();
  if (TrickFX* t = tf.get()) Tricks = t->Tricks;
  headLowCheck();
  stuckCheck();
}

int ControllLast::statOf(const std::vector<int>& list, int number) {
  if ((number < 1 || number > static_cast<int>(list.size())) && !list.empty() && !statWarned_) {
    world().log().info(fmt::format(
        "Saved skin {} or board {} is outside the stat tables: using number 1", Skin, BoardSkin));
    statWarned_ = true;
  }
  return Paramaters::at(list, number);
}

void ControllLast::stats() {
  if (!pm) pm = gameObject().getComponent<Paramaters>();
  Paramaters* p = pm.get();
  if (!p) return;
  if (height == 0) {
    height = static_cast<float>(statOf(p->SkinHeight, Skin));
    chargeTime = 1;
  }
  if (Agility == 0) {
    Agility = static_cast<float>(statOf(p->BoardAgility, BoardSkin));
    world().log().info(fmt::format("This Could{}", Agility));
  }
  const float x = transform().localEulerAngles().x;
  const float base =
      static_cast<float>(statOf(p->SkinSpeed, Skin) + statOf(p->BoardSpeed, BoardSkin));
  MaxSpeed = (x > 10 && x < 60) ? base + 600 + 140 : (base + 140) * 0.1f;
}

bool ControllLast::runGate() {
  if (MissionCheck != 0) {
    if (Animator* a = animCon.get()) a->SetSpeed(0);
    DieTime += dt();
    if (DieTime > 2) stopBody();
    return true;
  }
  if (Die != 0) {
    DieTime += dt();
    if (DieTime > 1) DieExport = 1;
    return true;
  }
  return false;
}

void ControllLast::grindClip() {
  const std::string_view c = clip();
  if (c == "grindX") {
    goCount = 1;
  } else if (c == "Fall") {
    goCount = 0;
    ssCount = 0;
  } else if (goCount == 1 && c == "Olie") {
    // Ollie off the rail: the probe stays off until the next bail.
    setWheelsShown(false);
    oCount = 1;
    ssCount = 1;
    const Vec3 f = transform().forward();
    addImpulse({f.x, height * kGrindOllie * chargeTime * 10, f.z});
    tcount = 1;
    goCount = 0;
    endGrind();
  }
}

void ControllLast::grindDrive() {
  if (gcount == 0) return;
  const Vec3 f = transform().forward();
  addImpulse({f.x * tude * 400, 0, f.z * tude * 400});
  tude *= 0.75f;
  TrickPoint += 2;
  TyakutiTime += 0.2f;
}

void ControllLast::setLevel(int level) {
  DispCheck = level;
  DispTime = 0;
  static constexpr const char* kNames[] = {"", "X1.5", "X2", "X3"};
  setText(RatioText, kNames[level]);
  setFill(OneFive, level >= 1 ? 1.0f : 0.0f);
  setFill(Second, level >= 2 ? 1.0f : 0.0f);
  setFill(Third, level >= 3 ? 1.0f : 0.0f);
}

void ControllLast::multiplierBars() {
  const float t = dt();
  switch (DispCheck) {
    case 3:
      setFill(OneFive, 0);
      setFill(Second, 0);
      addFill(Third, -t / 6);
      DispTime += t;
      if (DispTime > 6) {
        DispCheck = 2;
        setFill(Second, 1);
        setFill(OneFive, 1);
        setText(RatioText, "X2");
        DispTime = 0;
      }
      break;
    case 2:
      setFill(OneFive, 0);
      setFill(Third, 0);
      addFill(Second, -t * 0.125f);
      DispTime += t;
      if (DispTime > 8) {
        DispCheck = 1;
        setFill(OneFive, 1);
        setText(RatioText, "X1.5");
        world().log().info("FWA");
        DispTime = 0;
      }
      break;
    case 1:
      setFill(Second, 0);
      setFill(Third, 0);
      addFill(OneFive, -t * 0.1f);
      DispTime += t;
      if (DispTime > 10) {
        // The air points of a jump still in progress go with the level.
        DispCheck = 0;
        TrickPoint = 0;
        setText(RatioText, "");
        DispTime = 0;
      }
      break;
    default:
      break;
  }
}

void ControllLast::pitchAndDescent() {
  P_ = pitch();
  const Vec3 pos = transform().position();
  if (oCount != 0) {
    if (touching() && GetDistance() < 0.3f && MaeZahyoTrick.y > pos.y) oCount = 0;
    MaeZahyoTrick = pos;
    return;
  }
  Rigidbody* b = Board.get();
  if (!touching() && P_ < -70) {
    if (b) b->removeRotationConstraints();
    return;
  }
  if (touching() && P_ > 10) {
    const float F = P_ - 10;
    const Vec3 f = transform().forward();
    addForce({F * 1.5f * f.x * speed * 10, v_.y, F * f.z * speed * 10});
  }
  if (gcount == 0 && b) b->removeRotationConstraints();
}

void ControllLast::chargeRoll() {
  if (clip() != "Charge") return;
  if (chargeTime < 2.5f) chargeTime = std::min(2.5f, chargeTime + 0.025f);
  const Vec3 f = transform().forward();
  addForce({f.x * speed * 70, v_.y, f.z * speed * 70});
}

void ControllLast::rollingSound() {
  SoundController* sc = SC.get();
  if (!isGroundClip(clip())) {
    if (sc)
      if (AudioSource* s = sc->source(16)) setVolume(s, s->volume - 0.005f);
    return;
  }
  oCount = 0;
  if (IdleCount == 0 && sc) {
    sc->Idle();
    IdleCount = 1;
  }
  if (TrickCount == 1) TrickCount = 0;
  if (!sc) return;
  AudioSource* s12 = sc->source(12);
  AudioSource* s16 = sc->source(16);
  if (speed < 1.01f) {
    setVolume(s12, 0);
    setVolume(s16, 0);
    return;
  }
  if (s12 && s12->volume < 1) setVolume(s12, speed / 50);
  if (s16 && s16->volume < 1) setVolume(s16, speed / 30);
}

void ControllLast::trickJump() {
  const std::string_view c = clip();
  if (TrickFX::trickNumber(c) == 0) {
    oCount = 0;
    return;
  }
  setWheelsShown(false);
  oCount = 1;
  if (GetDistanceX() >= 0.3f) return;
  if (tcount != 0) {
    chargeTime = 1;
    return;
  }
  float m = 3.5f;
  if (c == "Stiffy" || c == "MelonGrab") {
    m = 4;
  } else if (c == "SuperDude") {
    m = 5;
  } else if (goCount == 1) {
    m = kGrindOllie;
    world().log().info("SCS");
  } else {
    GameObject* below = GetObjectDown();
    world().log().info(fmt::format("SCSx{}", below ? below->name() : std::string("null")));
  }
  // Past its first half the charge adds at a little over half the rate: the board's light
  // drag lets a launch carry, and a full charge would fly half again as high as it should.
  const float charge = chargeTime <= kChargeKnee
                           ? chargeTime
                           : kChargeKnee + (chargeTime - kChargeKnee) * kChargePastKnee;
  const Vec3 f = transform().forward();
  addImpulse({f.x, height * m * charge * 10, f.z});
  tcount = 1;
  if (P_ < -30) world().log().info("LOCK");
}

void ControllLast::ridingClip() {
  if (clip() != "skateboardingx") return;
  tcount = 0;
  setBool("isLand", false);
  setWheelsShown(true);
}

void ControllLast::steerAndPush() {
  const float t = dt();
  if (flagA == 0) {
    PushCount = 0;
    setBool("isPush", false);
    speed *= 0.999f;
    motor *= 0.99f;
    for (AxleInfo& a : axleInfos) {
      if (WheelCollider* r = a.rightWheel.get()) ApplyLocalPositionToVisuals(*r);
      if (WheelCollider* l = a.leftWheel.get()) ApplyLocalPositionToVisuals(*l);
    }
    return;
  }
  if (flagB == 0) {
    dir = transform().transformDirection(dir);
    turnToward(dir, t * 1.5f * (Agility / 300));
    return;
  }
  if (flagC == 1) {
    if (glm::length(v_) > 5) {
      const Vec3 f = transform().forward();
      addForce({f.x * speed * -700, 0, f.z * speed * -700});
      setBool("isPush", false);
    }
    return;
  }
  if (!(P_ > -35 && touching())) return;

  if (speed < MaxSpeed) speed += 0.2f;
  motor = maxMotorTorque * (std::abs(dir.x) + std::abs(dir.z));
  dir = transform().transformDirection(dir);
  if (flagG != 1) {
    turnToward(dir, t * 1.5f * (Agility / 300));
  } else if (Rigidbody* b = Board.get()) {
    // Pushing straight ahead the board holds its heading: the wheels' contacts kick it
    // about its up axis, and kept, those kicks would add up into a slow swing off course.
    const Vec3 w = b->angularVelocity();
    const Vec3 up = transform().up();
    b->setAngularVelocity(w - up * glm::dot(w, up));
  }

  PushCount += 1;
  if (PushCount <= 200) {
    setBool("isPush", true);
    setBool("isRight", false);
  } else {
    setBool("isPush", false);
    if (((225 < PushCount && PushCount < 250) || (250 < PushCount && PushCount < 300)) &&
        belowPushTop()) {
      const Vec3 f = transform().forward();
      addForce({f.x * speed * 350, v_.y, f.z * speed * 350});
    }
    if (PushCount > 325) PushCount = 0;
  }

  if (speed < MaxSpeed) pushWheels();

  if (P_ > -10 && GetObject()) {
    // Against a wall: swing round toward the stick and sit level.
    Transform& tr = transform();
    tr.setRotation(math::slerp(tr.rotation(), math::lookRotation(dir), t * 30));
    tr.setRotation(math::euler(0, tr.eulerAngles().y, 0));
  }
}

void ControllLast::pushWheels() {
  const float ground = glm::length(v_);
  for (AxleInfo& a : axleInfos) {
    if (a.motor) {
      const float torque = ground < 5 ? motor : 0;
      if (WheelCollider* l = a.leftWheel.get()) l->motorTorque = torque;
      if (WheelCollider* r = a.rightWheel.get()) r->motorTorque = torque;
    }
    if (WheelCollider* l = a.leftWheel.get()) ApplyLocalPositionToVisuals(*l);
    if (WheelCollider* r = a.rightWheel.get()) ApplyLocalPositionToVisuals(*r);
  }
  Animator* anim = animCon.get();
  if (!anim || anim->currentStateName() != "Push") return;
  const float n = anim->normalizedTime();
  const float t = n - std::floor(n);
  const float flat = std::abs(v_.x) + std::abs(v_.z);
  const Vec3 f = transform().forward();
  if (!belowPushTop()) return;
  if (0.1f < t && t < 0.4f) {
    const float k = flat < 0.35f ? 150.0f : 30.0f;
    if (flat < 15) addImpulse({f.x * speed * k, v_.y, f.z * speed * k});
  } else if (0.7f < t && t < 0.9f) {
    if (flat < 15) addImpulse({f.x * speed * 30, v_.y, f.z * speed * 30});
  } else {
    addForce({f.x * speed * 750, v_.y, f.z * speed * 750});
  }
}

// The push forces are sized for a heavy board and grow with `speed`, not with how fast the
// board already rolls: without a top they would drive it on to any speed the drag allows.
bool ControllLast::belowPushTop() const {
  return PushTopSpeed <= 0 || std::hypot(v_.x, v_.z) < PushTopSpeed;
}

void ControllLast::airOrGround() {
  if (touching())
    groundStep();
  else
    airStep();
}

void ControllLast::airStep() {
  Transform& tr = transform();
  const float t = dt();
  const float ground = glm::length(v_);
  setBool("isLand", false);
  setScale(Front, {1, 0.6f, 0.6f});
  if (ground < 18) {
    setBool("isPush", false);
    setBool("isFall", true);
    setBool("isLand", false);
  }

  normalSlope = AlignSlopeAir();
  const float d = GetDistance();
  ++airSteps_;
  if (d > 0 && d < 0.5f && gcount == 0 && grind == 0) ++lowAirSteps_;  // a rail is no judder
  if (d < 30) {
    if (-30 < P_ && P_ < 60) {
      tiltUpOnto(normalSlope, (30 - 0.5f * d) * 0.01f);
    } else {
      if (Rigidbody* b = Board.get()) b->freezeOnlyRotationZ();
      if (d < 5) tiltUpOnto(normalSlope, (30 - 2.5f * d) * 0.08f);
    }
  }

  if (dir != Vec3(0)) {
    if (Rigidbody* b = Board.get()) b->removeRotationConstraints();
    tr.rotate({0, dir.x * 4, 0});
    if (cint == 0) {
      // The air camera keeps its heading through the spin.
      if (FreezeRotate* fr = freezeRotate()) fr->flagx = 2;
      cint = 1;
    }
    if (VcamWork2* v = vc.get()) v->Jump();
    vcount = 1;
  } else {
    if (P_ > -50) {
      const Quat q = tr.rotation();
      tr.setRotation(
          math::slerp(q, math::lookRotation(Vec3(v_.x, q.y, v_.z)), (30 - d) * t * 0.01f));
    }
    if (VcamWork2* v = vc.get()) v->Jump();
  }

  OlieCheck = 1;
  TrickPoint += 1;
  TyakutiTime += 1;
  if (TrickCount == 0) {
    if (SoundController* sc = SC.get()) sc->Jump();
    TrickCount = 1;
  }

  if (rugcheck != 0 || hcheck != 0 || ground <= 7) return;
  GameObject* hit = GetObjectAir();
  if (!hit) return;
  const std::string& name = hit->name();
  const std::string& tag = hit->tag();
  if (contains(name, "cola") || contains(name, "Half")) return;
  for (std::string_view spared : {"HalfWall", "LastHalf", "Ignore", "ToMssion"})
    if (contains(tag, spared)) return;
  fall(true, true, true);
}

void ControllLast::groundStep() {
  Transform& tr = transform();
  if (vcount < 1) {
    if (VcamWork2* v = vc.get()) v->Land();
    vcount = 0;
  } else {
    vcount += 1;
    if (vcount > 30)
      if (FreezeRotate* fr = freezeRotate()) fr->flagx = 0;
    if (vcount > 90) {
      vcount = 0;
      if (VcamWork2* v = vc.get()) v->Land();
    }
  }

  // A flicker that brought no collision is dropped here; a real air time waits for its
  // landing.
  if (OlieCheck == 1 && airSteps_ > 0 && lowAirSteps_ == airSteps_) dropJudder();
  cint = 0;
  setBool("isLand", true);
  setText(TrickName, Tricks);

  setScale(Front, P_ < -40 ? Vec3(1, 0.9f, 0.9f) : Vec3(1, 0.6f, 0.6f));

  const float ground = glm::length(v_);
  GameObject* front = Front.get();
  GameObject* lear = Lear.get();
  if (flagA == 0 && front && lear &&
      front->transform().position().y - lear->transform().position().y < 0.65f && ground < 40) {
    const float roll = math::signedDegrees(tr.localEulerAngles().z);
    if (roll < -5)
      tr.rotate({0, (30 - ground) * 0.025f, 0});
    else if (roll > 5)
      tr.rotate({0, (30 - ground) * -0.025f, 0});
  }

  VirtualCamera* cam = rideCamera();
  if (math::angle(tr.forward(), v_) > 160) {
    RCount += 1;
    if (RCount >= 21) {
      tr.setRotation(math::euler(0, tr.eulerAngles().y - 180, 0));
      RCount = 0;
      if (cam) cam->setYawDamping(4);
      return;
    }
  }
  if (cam && cam->yawDamping > 2) {
    // Snap the last step onto 2 so float steps of 0.4 land there.
    const float next = cam->yawDamping - 0.4f;
    cam->setYawDamping(next < 2.001f ? 2.0f : next);
  }
}

void ControllLast::nearGround() {
  if (GetDistance() >= 0.3f) return;
  if (SoundController* sc = SC.get()) sc->Jump();
  setBool("isFall", TrickFX::trickNumber(clip()) != 0);
}

void ControllLast::railProbe() {
  GameObject* below = GetObjectDown();
  tems = below;
  if (!below) return;  // over a gap the grind goes on
  if (!below->compareTag("railx")) {
    if (dirCount != 0) endGrind();
    return;
  }
  if (dirCount != 0 || ssCount != 0) return;
  world().log().info("efre");
  Transform& tr = transform();
  if (GameObject* end1 = below->transform().child(1)) {
    const float a = math::angle(tr.forward(), end1->transform().position() - tr.position());
    if (a * a < 30000) {
      faceAlongRail(*below);
      tude = glm::length(v_);
      stopBody();
      gcount = 1;
      teleport(GetObjectGri() + Vec3(0, 0.1f, 0));
      dirCount = 1;
      play(GrindEffect);
      if (SoundController* sc = SC.get()) sc->GrindIn();
    }
  }
  setBool("isGrind", true);
}

void ControllLast::fastRideAlignment() {
  const float ground = glm::length(v_);
  ParticleSystem* fx = SpeedEffect.get();
  if (ground > 15) {
    normalSlope = AlignSlope();
    tiltUpOnto(normalSlope, 1.5f);
    if (ground > 25 && fx && !fx->isPlaying()) fx->Play();
  } else if (fx && fx->isPlaying()) {
    fx->Stop();
  }
}

void ControllLast::headLowCheck() {
  if (rugcheck != 0) return;
  GameObject* head = Head.get();
  if (head && head->transform().position().y < 0.2f) fall(true, false, true);
}

// No input frees a rider lying on its side or pinned against scenery, so after two
// seconds of it the rider falls and the stage brings a new one.
void ControllLast::stuckCheck() {
  const Vec3 pos = transform().position();
  const Vec3 flat{v_.x, 0, v_.z};
  if (glm::length(flat) > 1) DieHeading = math::eulerAngles(math::lookRotation(flat)).y;
  if (rugcheck != 0 || gcount != 0) {
    StuckCount = 0;
    return;
  }
  const bool onSide = transform().up().y < 0.5f;
  const bool pushing = flagB == 1 && flagC == 0;
  if (!(onSide || pushing) || StuckCount == 0 || glm::length(pos - stuckFrom_) > 1) {
    stuckFrom_ = pos;
    StuckCount = onSide || pushing ? 1 : 0;
    return;
  }
  if (++StuckCount >= kStuckSteps) {
    world().log().info("stuck");
    fall(true, false, true);
  }
}

// ---- Rails ----------------------------------------------------------------------------

void ControllLast::faceAlongRail(GameObject& rail) {
  GameObject* e0 = rail.transform().child(0);
  GameObject* e1 = rail.transform().child(1);
  if (!e0 || !e1) return;
  Transform& tr = transform();
  const Vec3 pos = tr.position();
  auto flat = [&](GameObject* e) {
    Vec3 d = e->transform().position() - pos;
    d.y = 0;
    return d;
  };
  const float a0 = math::angle(tr.forward(), flat(e0));
  const float a1 = math::angle(tr.forward(), flat(e1));
  tr.lookAt((a1 < a0 ? e1 : e0)->transform().position());
}

void ControllLast::endGrind() {
  dirCount = 0;
  gcount = 0;
  tude = 0;
  grind = 0;
  setBool("isGrind", false);
  stop(GrindEffect);
  if (SoundController* sc = SC.get()) sc->GrindOut();
}

// ---- Falls ----------------------------------------------------------------------------

void ControllLast::fall(bool detach, bool hit, bool endsRun) {
  rugcheck = 1;
  SetKinematic(false, true);
  if (hit) {
    play(HitEffect);
    if (ImpulseSource* s = source.get()) s->GenerateImpulse();
  }
  if (SoundController* sc = SC.get()) {
    sc->HitObsta();
    sc->GrindOut();
    sc->IdleStop();
  }
  if (Animator* a = animCon.get()) a->setEnabled(false);
  if (!endsRun) return;
  DiePosition = transform().position();
  if (DiePosition.y <= 0) DiePosition.y = 0.7f;
  // The ragdoll stays where it fell while the stage brings a new rider.
  if (detach)
    if (GameObject* c = Character.get()) c->transform().setParent(nullptr, true);
  Die = 1;
}

void ControllLast::hitGun() {
  if (rugcheck == 0) fall(false, true, false);
}

void ControllLast::SetKinematic(bool flag, bool flagx) {
  for (const Ref<Rigidbody>& r : ragdollRigidbodyArray) {
    Rigidbody* rb = r.get();
    if (!rb || !rb->gameObject().compareTag("rag")) continue;
    rb->setKinematic(flag);
    rb->setUseGravity(flagx);
  }
}

void ControllLast::ApplyLocalPositionToVisuals(WheelCollider& collider) {
  GameObject* visual = collider.transform().child(0);
  if (!visual) return;
  Vec3 p{0};
  Quat q{1, 0, 0, 0};
  collider.GetWorldPose(p, q);
  visual->transform().setPositionAndRotation(p, q);
}

// ---- Contacts -------------------------------------------------------------------------

void ControllLast::OnCollisionEnter(const Collision& collision) {
  const GameObject* other = collision.gameObject;
  const std::string tag = other ? other->tag() : std::string();
  if (tag != "railx" && tag != "HalfWall") {
    if (grind == 1) grind = 0;
    if (touching() && OlieCheck == 1) land();
  }
  if (oCount != 0) {
    oCount = 0;
    world().log().info("UOKL");
  }
}

// A board rattling on the spot flickers its sensor without ever leaving the ground: that
// air time is no jump, and the points its flickers added go again.
bool ControllLast::dropJudder() {
  const bool judder = airSteps_ > 0 && lowAirSteps_ == airSteps_;
  if (judder) {
    TrickPoint = std::max(0.0f, TrickPoint - static_cast<float>(airSteps_));
    TyakutiTime = 0;
    OlieCheck = 0;
  }
  airSteps_ = lowAirSteps_ = 0;
  return judder;
}

void ControllLast::land() {
  if (dropJudder()) return;
  PushCount = 0;
  setText(TrickName, Tricks);
  if (TyakutiTime > 60) {
    if (ParticleSystem* fx = TyakutiEffect.get()) {
      fx->transform().setPosition(transform().position());
      fx->Play();
    }
    if (ImpulseSource* s = source.get()) s->GenerateImpulse();
    if (SoundController* sc = SC.get()) sc->BigLand();
  } else if (TyakutiTime > 10) {
    if (SoundController* sc = SC.get()) sc->Land();
  }
  TyakutiTime = 0;
  OlieCheck = 0;
  if (msta != 1) {
    // The drop the rider is created with is no jump of the player's: it arms the scoring
    // and leaves no points, not even a best, behind.
    msta = 1;
    TrickPoint = 0;
    return;
  }
  BestScore = std::max(BestScore, static_cast<int>(TrickPoint));

  const int L = DispCheck;
  const float M = L == 1 ? 1.5f : L == 2 ? 2.0f : L == 3 ? 3.0f : 1.0f;
  const float s = TrickPoint * 5 * static_cast<float>(TrickKind) * M + SpinPoint;
  SpinPoint = 0;
  TrickPoint = s;
  if (s < 400 && (L == 0 || (L == 1 && s > MaeTrickPoint)))
    setLevel(1);
  else if (s < 750 && (L == 0 || (L == 1 && s >= 450) || (L == 2 && s > MaeTrickPoint)))
    setLevel(2);
  else if (s >= 750 && (L < 3 || (L == 3 && s > MaeTrickPoint)))
    setLevel(3);

  MaeTrickPoint = s;
  TrickPoint = std::trunc(s);
  const int points = static_cast<int>(TrickPoint);
  setText(TrickPointText, std::to_string(points));
  TotalScore += points;
  BestScore = std::max(BestScore, points);
  TrickPoint = 0;
}

// Both the board and the front sensor report each volume; the rider reacts once, when the
// first of them goes in and when the last comes out.
void ControllLast::OnTriggerEnter(Collider& other) {
  if (insideCount_[&other]++ > 0) return;
  World& w = world();
  const std::string tag = other.gameObject().tag();
  SoundController* sc = SC.get();
  VcamWork2* v = vc.get();

  if (tag != "rail" && grind == 1) grind = 0;

  if (tag == "ToMssion") {
    w.releaseUnusedAssets();
    if (sc) sc->IdleStop();
    w.store().setInt(keys::PorM, 0);
    if (sc) sc->isM = 1;
    Fade::LoadScene(w, "MissionSelect", 0.1f);
    if (sc) {
      sc->StopStage();
      sc->StartStage();
    }
  } else if (tag == "Item") {
    play(GetItem);
  } else if (tag == "Robot") {
    if (rugcheck == 0) fall(false, true, false);
  } else if (tag == "Car") {
    if (rugcheck == 0) fall(true, true, true);
  } else if (tag == "rail") {
    if (clip() == "Olie") grindByVolume(other);
  } else if (tag == "HalfPipe") {
    hcheck = 1;
    if (v) v->InHalfPipe();
  } else if (tag == "LastHalf") {
    if (v) v->InHalfPipe();
  } else if (tag == "BigSlope") {
    if (v) v->SlopeIn();
  } else if (tag == "warp" || tag == "warpm") {
    speed = 0;
    setBool("isPush", false);
    teleport(tag == "warp" ? Vec3(0, 125, 45) : Vec3(0, 17, 21.9f));
    setBool("isFall", true);
    setBool("isLand", false);
    stopBody();
  } else if (tag == "warp2") {
    teleport({-70, 75, 265});
    transform().rotate({0, 90, 0});
    speed = 0;
    setBool("isPush", false);
    stopBody();
  }
}

void ControllLast::OnTriggerStay(Collider& other) {
  if (other.gameObject().compareTag("BigSlope"))
    if (VcamWork2* v = vc.get()) v->SlopeIn();
}

void ControllLast::OnTriggerExit(Collider& other) {
  auto it = insideCount_.find(&other);
  if (it != insideCount_.end() && --it->second > 0) return;
  if (it != insideCount_.end()) insideCount_.erase(it);
  const GameObject& o = other.gameObject();
  VcamWork2* v = vc.get();
  if (o.compareTag("HalfPipe")) {
    hcheck = 0;
    if (v) v->ExitHalfPipe();
  } else if (o.compareTag("LastHalf")) {
    if (v) v->ExitHalfPipe();
  } else if (o.compareTag("BigSlope")) {
    if (v) v->SlopeOut();
  }
}

void ControllLast::grindByVolume(Collider& rail) {
  play(GrindEffect);
  if (SoundController* sc = SC.get()) sc->GrindIn();
  setBool("isGrind", true);
  Transform& tr = transform();
  hitPos = rail.ClosestPointOnBounds(tr.position());
  teleport(ontoRail(rail, hitPos - Vec3(0, 0.15f, 0)));
  if (dirCount == 0) {
    faceAlongRail(rail.gameObject());
    dirCount = 1;
  }
  const Vec3 f = tr.forward();
  alongRail(f);
  addForce({f.x * speed / 10, 0, f.z * speed / 10});
  grind = 1;
  const Vec3 e = tr.eulerAngles();
  tr.setRotation(math::euler(e.x, e.y, 0));
}

// A board that enters a rail's volume through its side or low down is already inside it,
// so the volume's nearest point is where the board is: set there it would hang beside or
// under the bar. Bring it across onto the line between the volume's ends and up onto the
// bar below that line.
Vec3 ControllLast::ontoRail(Collider& rail, Vec3 at) {
  const Transform& rt = rail.gameObject().transform();
  GameObject* e0 = rt.child(0);
  GameObject* e1 = rt.child(1);
  if (e0 && e1) {
    const Vec3 a = e0->transform().position(), b = e1->transform().position();
    const Vec2 ab(b.x - a.x, b.z - a.z), ap(at.x - a.x, at.z - a.z);
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-6f ? glm::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    at.x = a.x + ab.x * t;
    at.z = a.z + ab.y * t;
  }
  RaycastHit h;
  if (probe(at + Vec3(0, 1, 0), kDown, 2, h) && h.gameObject && h.gameObject->compareTag("railx"))
    at.y = std::max(at.y, h.point.y);
  return at;
}

// Without this the board keeps whatever sideways speed it came in with and, with little air
// drag, slides off the bar before the far deck.
void ControllLast::alongRail(const Vec3& forward) {
  Rigidbody* b = Board.get();
  if (!b) return;
  const Vec3 v = b->velocity();
  const Vec3 f = glm::normalize(Vec3(forward.x, 0, forward.z) + Vec3(1e-6f, 0, 0));
  const float along = std::max(glm::dot(Vec3(v.x, 0, v.z), f), 0.0f);
  b->setVelocity({f.x * along, v.y, f.z * along});
  b->setAngularVelocity(Vec3(0));
  v_ = b->velocity();
}

// ---- Probes ---------------------------------------------------------------------------

bool ControllLast::probe(const Vec3& origin, const Vec3& direction, float reach, RaycastHit& hit) {
  hit = RaycastHit::miss();
  const GameObject& self = gameObject();
  const Rigidbody* own = Board.get();
  const auto found = world().system<PhysicsWorld>().raycastFirst(
      origin, direction, reach, [&](const RaycastHit& h) {
        const GameObject* o = h.gameObject;
        return !((own && h.rigidbody == own) || o == &self ||
                 (o && o->transform().isChildOf(self)));
      });
  if (!found) return false;
  hit = *found;
  return true;
}

float ControllLast::GetDistance() {
  RaycastHit h;
  return probe(transform().position() + Vec3(0, 0.2f, 0), kDown, 20, h) ? h.distance : 0;
}

float ControllLast::GetDistanceX() {
  RaycastHit h;
  const Transform& tr = transform();
  return probe(tr.position() + Vec3(0, 0.2f, 0), -tr.up(), 20, h) ? h.distance : 0;
}

GameObject* ControllLast::GetObject() {
  RaycastHit h;
  const Transform& tr = transform();
  return probe(tr.position() + Vec3(0, 0.7f, 0), tr.forward(), 0.4f, h) ? h.gameObject : nullptr;
}

GameObject* ControllLast::GetObjectAir() {
  RaycastHit h;
  const Transform& tr = transform();
  const Vec3 f = tr.forward();
  const Vec3 d{f.x, 0, f.z};
  if (!probe(tr.position() + Vec3(0, 1, 0), d, 1, h)) return nullptr;
  world().log().info(fmt::format("leng({}, {}, {})", d.x, d.y, d.z));
  world().log().info(fmt::format("hit{}", h.gameObject ? h.gameObject->name() : "null"));
  return h.gameObject;
}

GameObject* ControllLast::GetObjectDown() {
  RaycastHit h;
  return probe(transform().position() + Vec3(0, 1, 0), kDown, 2, h) ? h.gameObject : nullptr;
}

Vec3 ControllLast::GetObjectGri() {
  RaycastHit h;
  return probe(transform().position() + Vec3(0, 1, 0), kDown, 2, h) ? h.point : Vec3(0);
}

Vec3 ControllLast::AlignSlope() {
  RaycastHit h;
  const Transform& tr = transform();
  return probe(tr.position() + Vec3(0, 0.7f, 0), -tr.up(), 1, h) ? h.normal : Vec3(0);
}

Vec3 ControllLast::AlignSlopeAir() {
  RaycastHit h;
  return probe(transform().position(), kDown, 10, h) ? h.normal : Vec3(0);
}

float ControllLast::GetSlope() {
  RaycastHit h;
  if (!probe(transform().position() + Vec3(0, 0.7f, 0), kDown, 5, h)) return 0;
  if (h.gameObject && h.gameObject->compareTag("HalfPipe")) world().log().info("SAS");
  return math::angle(kUp, h.normal);
}

float ControllLast::GetSlopeBig() {
  RaycastHit h;
  const Transform& tr = transform();
  return probe(tr.position() + Vec3(0, 0.7f, 0), -tr.up(), 4, h) ? math::angle(kUp, h.normal) : 0;
}

float ControllLast::GetSlopeX() {
  RaycastHit h;
  if (!probe(transform().position() + Vec3(0, 0.2f, 0), kDown, 15, h)) return 0;
  if (h.gameObject && h.gameObject->compareTag("HalfPipe")) world().log().info("SAS");
  return math::angle(kUp, h.normal);
}

float ControllLast::GetSlopeBigY() {
  RaycastHit h;
  return probe(transform().position() + Vec3(0, 0.7f, 0), kDown, 4, h) ? h.point.y : 0;
}

GameObject* ControllLast::GetHalfDown() {
  RaycastHit h;
  const Transform& tr = transform();
  return probe(tr.position() + Vec3(0, 1, 0), -tr.up(), 5, h) ? h.gameObject : nullptr;
}

// ---- Helpers --------------------------------------------------------------------------

std::string_view ControllLast::clip() const {
  const Animator* a = animCon.get();
  return a ? a->currentClipName() : std::string_view();
}

void ControllLast::setBool(std::string_view name, bool value) {
  if (Animator* a = animCon.get()) a->SetBool(name, value);
}

void ControllLast::setWheelsShown(bool shown) {
  for (const ObjectHandle* h : {&FR_, &FL_, &BR_, &BL_})
    if (GameObject* g = h->get()) g->setActive(shown);
}

float ControllLast::dt() const {
  return static_cast<float>(world().time().fixedDeltaTime);
}

float ControllLast::pitch() const {
  return math::signedDegrees(transform().localEulerAngles().x);
}

bool ControllLast::touching() const {
  const isLandCheck* s = IL.get();
  return s && s->flagL == 0;
}

Vec3 ControllLast::velocity() const {
  const Rigidbody* b = Board.get();
  return b ? b->velocity() : Vec3(0);
}

void ControllLast::addForce(const Vec3& f) {
  force = f;
  if (Rigidbody* b = Board.get()) b->AddForce(f, ForceMode::Force);
}

void ControllLast::addImpulse(const Vec3& f) {
  force = f;
  if (Rigidbody* b = Board.get()) b->AddForce(f, ForceMode::Impulse);
}

void ControllLast::stopBody() {
  v_ = Vec3(0);
  if (Rigidbody* b = Board.get()) {
    b->setVelocity(Vec3(0));
    b->setAngularVelocity(Vec3(0));
  }
}

void ControllLast::teleport(const Vec3& p) {
  if (Rigidbody* b = Board.get())
    b->setPosition(p);
  else
    transform().setPosition(p);
}

void ControllLast::turnToward(const Vec3& worldDir, float factor) {
  Transform& tr = transform();
  tr.setRotation(math::slerp(tr.rotation(), math::lookRotation(worldDir), factor));
}

void ControllLast::tiltUpOnto(const Vec3& normal, float maxDegrees) {
  Transform& tr = transform();
  const Quat q = tr.rotation();
  tr.setRotation(math::rotateTowards(q, math::fromToRotation(tr.up(), normal) * q, maxDegrees));
}

FreezeRotate* ControllLast::freezeRotate() const {
  GameObject* f = Freezing.get();
  return f ? f->getComponent<FreezeRotate>() : nullptr;
}

VirtualCamera* ControllLast::rideCamera() const {
  GameObject* c = V1.get();
  return c ? c->getComponent<VirtualCamera>() : nullptr;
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
  t.method("hitGun", &ControllLast::hitGun);
}

}  // namespace tv
