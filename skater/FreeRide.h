#pragma once

// The sub-steps the free-skate riders (ControllLast, ControllMega, ControllLastMoto) share.
// Each rider keeps the same field names, so one step works on any of them; a rider calls
// only the steps it shares, and each step touches only the fields it needs.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "liveops/RemoteConfig.h"
#include "platform/anim/Animator.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"
#include "shell/Paramaters.h"
#include "shell/SoundController.h"
#include "skater/AxleInfo.h"
#include "skater/FreezeRotate.h"
#include "skater/TrickFX.h"
#include "skater/VcamWork2.h"
#include "skater/WheelVisual.h"
#include "skater/isLandCheck.h"

namespace tv {

// What a free-skate rider keeps between steps that no other behaviour reads.
struct FreeRideState {
  ObjectHandle FR, FL, BR, BL;
  bool statWarned = false;
  // How many of the rider's colliders are inside each volume.
  std::map<const Collider*, int> insideCount;
  // Velocity and pitch at the start of the step, as every part of the step reads them.
  Vec3 v{0};
  float P = 0;
  // Airborne steps of the current air time, and how many of them stayed within a hand's
  // breadth of the surface: an air time that never left it is a judder, not a jump.
  int airSteps = 0, lowAirSteps = 0;
  // The heading a straight push keeps, while one is under way.
  bool holdingHeading = false;
  float heldYaw = 0;
  // The step's straight-down distance, for its later reads in the same step: cast again
  // from the same point, with nothing built, reparented or fallen in between, the ray finds
  // the same ground. Only the rider's own step opens it, and it is gone when the step ends.
  struct DownProbe {
    bool open = false, known = false;
    Vec3 from{0};
    float reach = 0, distance = 0;
    uint64_t hierarchy = 0;
  };
  mutable DownProbe down;
};

// The push forces of one rider's push rhythm in the "Push" state.
struct PushKick {
  float slowBelow;  // flat speed under which the first kick is the strong one
  float strong, kick, second, roll;
};

namespace ride {

inline constexpr Vec3 kDown{0, -1, 0};

bool isGroundClip(std::string_view c);
void play(const Ref<ParticleSystem>& p);
void stop(const Ref<ParticleSystem>& p);
void setFill(const Ref<Image>& image, float amount);
void addFill(const Ref<Image>& image, float delta);
void setText(const Ref<Text>& text, std::string value);
// Only a real change: every rescale of a collider makes physics rebuild the body.
void setScale(const ObjectHandle& h, const Vec3& scale);
void setVolume(AudioSource* s, float v);
bool contains(std::string_view s, std::string_view part);
// One ray against the park, never the rider's own body, object or children.
bool probe(const GameObject& self, const Rigidbody* own, const Vec3& origin, const Vec3& direction,
           float reach, RaycastHit& hit);

template <typename T>
T* findComponent(World& w, std::string_view name) {
  GameObject* o = w.find(name);
  return o ? o->getComponent<T>() : nullptr;
}

// Several objects by name in one walk of the scene, each the one World::find would give.
template <size_t N>
std::array<GameObject*, N> findEach(const World& w, const std::array<std::string_view, N>& names) {
  std::array<GameObject*, N> found{};
  size_t left = N;
  const auto rs = w.roots();
  std::vector<GameObject*> todo(rs.rbegin(), rs.rend());
  while (!todo.empty() && left > 0) {
    GameObject* o = todo.back();
    todo.pop_back();
    if (!o->activeInHierarchy() || o->isDestroying()) continue;
    for (size_t i = 0; i < N; ++i)
      if (!found[i] && o->name() == names[i]) {
        found[i] = o;
        --left;
      }
    const auto& kids = o->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back(*it);
  }
  return found;
}

template <typename T>
T* componentOf(GameObject* o) {
  return o ? o->getComponent<T>() : nullptr;
}

// One of the rider's own parts by name: looked for in its own tree first, a short walk that
// no like-named park object can win, then anywhere in the scene.
inline GameObject* findPart(const GameObject& self, std::string_view name) {
  std::vector<const GameObject*> todo;
  todo.reserve(64);  // room for a rider's walk at once, not grown step by step
  todo.push_back(&self);
  while (!todo.empty()) {
    const GameObject* o = todo.back();
    todo.pop_back();
    if (!o->activeInHierarchy() || o->isDestroying()) continue;
    if (o != &self && o->name() == name) return const_cast<GameObject*>(o);
    const auto& kids = o->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back(*it);
  }
  return self.world().find(name);
}

template <typename T>
T* findPartComponent(const GameObject& self, std::string_view name) {
  return componentOf<T>(findPart(self, name));
}

// ---- Small helpers ---------------------------------------------------------------------

template <class R>
std::string_view clip(const R& r) {
  const Animator* a = r.animCon.get();
  return a ? a->currentClipName() : std::string_view();
}

template <class R>
void setBool(R& r, std::string_view name, bool value) {
  if (Animator* a = r.animCon.get()) a->SetBool(name, value);
}

template <class R>
void findWheels(R& r) {
  const GameObject& self = r.gameObject();
  r.ride.FR = findPart(self, "FR");
  r.ride.FL = findPart(self, "FL");
  r.ride.BR = findPart(self, "BR");
  r.ride.BL = findPart(self, "BL");
}

template <class R>
void setWheelsShown(R& r, bool shown) {
  for (const ObjectHandle* h : {&r.ride.FR, &r.ride.FL, &r.ride.BR, &r.ride.BL})
    if (GameObject* g = h->get()) g->setActive(shown);
}

template <class R>
float dt(const R& r) {
  return static_cast<float>(r.world().time().fixedDeltaTime);
}

template <class R>
float pitch(const R& r) {
  return math::signedDegrees(r.transform().localEulerAngles().x);
}

template <class R>
bool touching(const R& r) {
  const isLandCheck* s = r.IL.get();
  return s && s->flagL == 0;
}

template <class R>
Vec3 velocity(const R& r) {
  const Rigidbody* b = r.Board.get();
  return b ? b->velocity() : Vec3(0);
}

template <class R>
void addForce(R& r, const Vec3& f) {
  r.force = f;
  if (Rigidbody* b = r.Board.get()) b->AddForce(f, ForceMode::Force);
}

template <class R>
void addImpulse(R& r, const Vec3& f) {
  r.force = f;
  if (Rigidbody* b = r.Board.get()) b->AddForce(f, ForceMode::Impulse);
}

template <class R>
void stopBody(R& r) {
  r.ride.v = Vec3(0);
  if (Rigidbody* b = r.Board.get()) {
    b->setVelocity(Vec3(0));
    b->setAngularVelocity(Vec3(0));
  }
}

template <class R>
void teleport(R& r, const Vec3& p) {
  if (Rigidbody* b = r.Board.get())
    b->setPosition(p);
  else
    r.transform().setPosition(p);
}

template <class R>
void turnToward(R& r, const Vec3& worldDir, float factor) {
  Transform& tr = r.transform();
  tr.setRotation(math::slerp(tr.rotation(), math::lookRotation(worldDir), factor));
}

template <class R>
void tiltUpOnto(R& r, const Vec3& normal, float maxDegrees) {
  Transform& tr = r.transform();
  const Quat q = tr.rotation();
  tr.setRotation(math::rotateTowards(q, math::fromToRotation(tr.up(), normal) * q, maxDegrees));
}

template <class R>
FreezeRotate* freezeRotate(const R& r) {
  GameObject* f = r.Freezing.get();
  return f ? f->getComponent<FreezeRotate>() : nullptr;
}

template <class R>
VirtualCamera* rideCamera(const R& r) {
  GameObject* c = r.V1.get();
  return c ? c->getComponent<VirtualCamera>() : nullptr;
}

// ---- Probes ----------------------------------------------------------------------------

template <class R>
bool cast(const R& r, const Vec3& origin, const Vec3& direction, float reach, RaycastHit& hit) {
  return probe(r.gameObject(), r.Board.get(), origin, direction, reach, hit);
}

// Keeps the step's down probe open while the rider's step runs, and closes it on every
// way out of the step.
template <class R>
class StepProbes {
 public:
  explicit StepProbes(R& r) : r_(r) { r_.ride.down = {.open = true}; }
  ~StepProbes() { r_.ride.down = {}; }
  StepProbes(const StepProbes&) = delete;
  StepProbes& operator=(const StepProbes&) = delete;

 private:
  R& r_;
};

template <class R>
float GetDistance(const R& r, float reach = 20) {
  const Vec3 from = r.transform().position() + Vec3(0, 0.2f, 0);
  FreeRideState::DownProbe& memo = r.ride.down;
  const uint64_t hierarchy = r.world().hierarchyVersion();
  if (memo.known && memo.reach == reach && memo.hierarchy == hierarchy &&
      math::sameBits(memo.from, from))
    return memo.distance;
  RaycastHit h;
  const float d = cast(r, from, kDown, reach, h) ? h.distance : 0;
  if (memo.open) {
    memo.known = true;
    memo.from = from;
    memo.reach = reach;
    memo.distance = d;
    memo.hierarchy = hierarchy;
  }
  return d;
}

template <class R>
float GetDistanceX(const R& r) {
  RaycastHit h;
  const Transform& tr = r.transform();
  return cast(r, tr.position() + Vec3(0, 0.2f, 0), -tr.up(), 20, h) ? h.distance : 0;
}

template <class R>
GameObject* GetObject(const R& r) {
  RaycastHit h;
  const Transform& tr = r.transform();
  return cast(r, tr.position() + Vec3(0, 0.7f, 0), tr.forward(), 0.4f, h) ? h.gameObject : nullptr;
}

template <class R>
GameObject* GetObjectAir(const R& r) {
  RaycastHit h;
  const Transform& tr = r.transform();
  const Vec3 f = tr.forward();
  const Vec3 d{f.x, 0, f.z};
  if (!cast(r, tr.position() + Vec3(0, 1, 0), d, 1, h)) return nullptr;
  r.world().log().info(fmt::format("leng({}, {}, {})", d.x, d.y, d.z));
  r.world().log().info(fmt::format("hit{}", h.gameObject ? h.gameObject->name() : "null"));
  return h.gameObject;
}

template <class R>
GameObject* GetObjectDown(const R& r, float reach = 2) {
  RaycastHit h;
  return cast(r, r.transform().position() + Vec3(0, 1, 0), kDown, reach, h) ? h.gameObject
                                                                            : nullptr;
}

template <class R>
Vec3 GetObjectGri(const R& r) {
  RaycastHit h;
  return cast(r, r.transform().position() + Vec3(0, 1, 0), kDown, 2, h) ? h.point : Vec3(0);
}

template <class R>
Vec3 AlignSlope(const R& r) {
  RaycastHit h;
  const Transform& tr = r.transform();
  return cast(r, tr.position() + Vec3(0, 0.7f, 0), -tr.up(), 1, h) ? h.normal : Vec3(0);
}

template <class R>
Vec3 AlignSlopeAir(const R& r) {
  RaycastHit h;
  return cast(r, r.transform().position(), kDown, 10, h) ? h.normal : Vec3(0);
}

template <class R>
float GetSlope(const R& r) {
  RaycastHit h;
  if (!cast(r, r.transform().position() + Vec3(0, 0.7f, 0), kDown, 5, h)) return 0;
  if (h.gameObject && h.gameObject->compareTag("HalfPipe")) r.world().log().info("SAS");
  return math::angle(kUp, h.normal);
}

template <class R>
float GetSlopeBig(const R& r) {
  RaycastHit h;
  const Transform& tr = r.transform();
  return cast(r, tr.position() + Vec3(0, 0.7f, 0), -tr.up(), 4, h) ? math::angle(kUp, h.normal) : 0;
}

template <class R>
float GetSlopeX(const R& r) {
  RaycastHit h;
  if (!cast(r, r.transform().position() + Vec3(0, 0.2f, 0), kDown, 15, h)) return 0;
  if (h.gameObject && h.gameObject->compareTag("HalfPipe")) r.world().log().info("SAS");
  return math::angle(kUp, h.normal);
}

template <class R>
float GetSlopeBigY(const R& r) {
  RaycastHit h;
  return cast(r, r.transform().position() + Vec3(0, 0.7f, 0), kDown, 4, h) ? h.point.y : 0;
}

template <class R>
GameObject* GetHalfDown(const R& r) {
  RaycastHit h;
  const Transform& tr = r.transform();
  return cast(r, tr.position() + Vec3(0, 1, 0), -tr.up(), 5, h) ? h.gameObject : nullptr;
}

// ---- Ragdoll and wheels ------------------------------------------------------------------

template <class R>
void SetKinematic(R& r, bool flag, bool flagx) {
  for (const Ref<Rigidbody>& ref : r.ragdollRigidbodyArray) {
    Rigidbody* rb = ref.get();
    if (!rb || !rb->gameObject().compareTag("rag")) continue;
    rb->setKinematic(flag);
    rb->setUseGravity(flagx);
  }
}

template <class R>
void wheelVisualsFollow(R& r) {
  for (AxleInfo& a : r.axleInfos) {
    if (WheelCollider* w = a.rightWheel.get()) placeWheelVisual(*w);
    if (WheelCollider* w = a.leftWheel.get()) placeWheelVisual(*w);
  }
}

// ---- Falls -------------------------------------------------------------------------------

template <class R>
void fall(R& r, bool detach, bool hit, bool endsRun) {
  r.ride.down.known = false;  // the ragdoll wakes and may leave the rider's tree
  r.rugcheck = 1;
  SetKinematic(r, false, true);
  if (hit) {
    play(r.HitEffect);
    if (ImpulseSource* s = r.source.get()) s->GenerateImpulse();
  }
  if (SoundController* sc = r.SC.get()) {
    sc->HitObsta();
    sc->GrindOut();
    sc->IdleStop();
  }
  if (Animator* a = r.animCon.get()) a->setEnabled(false);
  if (!endsRun) return;
  r.DiePosition = r.transform().position();
  if (r.DiePosition.y <= 0) r.DiePosition.y = 0.7f;
  // The ragdoll stays where it fell while the stage brings a new rider.
  if (detach)
    if (GameObject* c = r.Character.get()) c->transform().setParent(nullptr, true);
  r.Die = 1;
}

// The head down at the ground ends the run.
template <class R>
void headLow(R& r) {
  if (r.rugcheck != 0) return;
  GameObject* head = r.Head.get();
  if (head && head->transform().position().y < 0.2f) fall(r, true, false, true);
}

template <class R>
void hitGun(R& r) {
  if (r.rugcheck == 0) fall(r, false, true, false);
}

// ---- Stats and the run gate --------------------------------------------------------------

template <class R>
int statOf(R& r, const std::vector<int>& list, int number) {
  if ((number < 1 || number > static_cast<int>(list.size())) && !list.empty() &&
      !r.ride.statWarned) {
    r.world().log().info(
        fmt::format("Saved skin {} or board {} is outside the stat tables: using number 1", r.Skin,
                    r.BoardSkin));
    r.ride.statWarned = true;
  }
  return Paramaters::at(list, number);
}

// Jump strength and agility once; the top speed every step, far higher nose down a slope.
template <class R>
void stats(R& r, bool refetch) {
  if (refetch && !r.pm) r.pm = r.gameObject().template getComponent<Paramaters>();
  Paramaters* p = r.pm.get();
  if (!p) return;
  if (r.height == 0) {
    r.height = static_cast<float>(statOf(r, p->SkinHeight, r.Skin));
    r.chargeTime = 1;
  }
  if (r.Agility == 0) {
    r.Agility = static_cast<float>(statOf(r, p->BoardAgility, r.BoardSkin));
    r.world().log().info(fmt::format("This Could{}", r.Agility));
  }
  const float x = r.transform().localEulerAngles().x;
  const float base =
      static_cast<float>(statOf(r, p->SkinSpeed, r.Skin) + statOf(r, p->BoardSpeed, r.BoardSkin));
  r.MaxSpeed = (x > 10 && x < 60) ? base + 600 + 140 : (base + 140) * 0.1f;
}

// True while the step must end here: frozen by a referee, or down and waiting to be replaced.
// `settle` stops the board two seconds after the freeze.
template <class R>
bool runGate(R& r, bool settle) {
  if (r.MissionCheck != 0) {
    if (Animator* a = r.animCon.get()) a->SetSpeed(0);
    if (!settle) return true;
    r.DieTime += dt(r);
    if (r.DieTime > 2) stopBody(r);
    return true;
  }
  if (r.Die != 0) {
    r.DieTime += dt(r);
    if (r.DieTime > 1) r.DieExport = 1;
    return true;
  }
  return false;
}

// ---- Grinds, multiplier, pitch -------------------------------------------------------------

template <class R>
void grindDrive(R& r) {
  if (r.gcount == 0) return;
  const Vec3 f = r.transform().forward();
  addImpulse(r, {f.x * r.tude * 400, 0, f.z * r.tude * 400});
  r.tude *= 0.75f;
  r.TrickPoint += 2;
  r.TyakutiTime += 0.2f;
}

template <class R>
void setLevel(R& r, int level) {
  r.DispCheck = level;
  r.DispTime = 0;
  static constexpr const char* kNames[] = {"", "X1.5", "X2", "X3"};
  setText(r.RatioText, kNames[level]);
  setFill(r.OneFive, level >= 1 ? 1.0f : 0.0f);
  setFill(r.Second, level >= 2 ? 1.0f : 0.0f);
  setFill(r.Third, level >= 3 ? 1.0f : 0.0f);
}

// Each level drains its own bar and steps down when its time is over; `shake` fires the
// impulse on every level-3 step that stays there.
template <class R>
void multiplierBars(R& r, ImpulseSource* shake = nullptr) {
  const float t = dt(r);
  switch (r.DispCheck) {
    case 3:
      setFill(r.OneFive, 0);
      setFill(r.Second, 0);
      addFill(r.Third, -t / 6);
      r.DispTime += t;
      if (r.DispTime > 6) {
        r.DispCheck = 2;
        setFill(r.Second, 1);
        setFill(r.OneFive, 1);
        setText(r.RatioText, "X2");
        r.DispTime = 0;
      } else if (shake) {
        shake->GenerateImpulse();
      }
      break;
    case 2:
      setFill(r.OneFive, 0);
      setFill(r.Third, 0);
      addFill(r.Second, -t * 0.125f);
      r.DispTime += t;
      if (r.DispTime > 8) {
        r.DispCheck = 1;
        setFill(r.OneFive, 1);
        setText(r.RatioText, "X1.5");
        r.world().log().info("FWA");
        r.DispTime = 0;
      }
      break;
    case 1:
      setFill(r.Second, 0);
      setFill(r.Third, 0);
      addFill(r.OneFive, -t * 0.1f);
      r.DispTime += t;
      if (r.DispTime > 10) {
        // The air points of a jump still in progress go with the level.
        r.DispCheck = 0;
        r.TrickPoint = 0;
        setText(r.RatioText, "");
        r.DispTime = 0;
      }
      break;
    default:
      break;
  }
}

// The downhill push grows with `speed`; left level, the part of it pointing away from a steep
// face would outgrow gravity and lift the board off. Turned into the ground plane under the
// board, it keeps its strength and presses along the face instead.
template <class R>
Vec3 alongGround(const R& r, const Vec3& push) {
  if (r.gcount != 0 || r.grind != 0) return push;  // a rail is not a face to press along
  const Vec3 n = AlignSlope(r);
  const Vec3 along = math::normalizeSafe(math::projectOnPlane(push, n));
  return n == Vec3(0) || along == Vec3(0) ? push : along * glm::length(push);
}

// Pitch, the trick's descent and the downhill push. Nose far up in the air either frees the
// board's rotation or, with `lockZ`, holds it along world z.
template <class R>
void pitchAndDescent(R& r, bool lockZ) {
  r.ride.P = pitch(r);
  const float P = r.ride.P;
  const Vec3 pos = r.transform().position();
  if (r.oCount != 0) {
    if (touching(r) && GetDistance(r) < 0.3f && r.MaeZahyoTrick.y > pos.y) r.oCount = 0;
    r.MaeZahyoTrick = pos;
    return;
  }
  Rigidbody* b = r.Board.get();
  if (!touching(r) && P < -70) {
    if (b) {
      if (lockZ)
        b->freezePositionAlongZ();
      else
        b->removeRotationConstraints();
    }
    return;
  }
  if (touching(r) && P > 10) {
    const float F = P - 10;
    const Vec3 f = r.transform().forward();
    addForce(r, alongGround(r, {F * 1.5f * f.x * r.speed * 10, 0, F * f.z * r.speed * 10}) +
                    Vec3(0, r.ride.v.y, 0));
  }
  if (r.gcount == 0 && b) b->removeRotationConstraints();
}

// The charge grows while the "Charge" clip plays; `roll` also pushes the board along.
template <class R>
void chargeRoll(R& r, bool roll) {
  if (clip(r) != "Charge") return;
  if (r.chargeTime < 2.5f) r.chargeTime = std::min(2.5f, r.chargeTime + 0.025f);
  if (!roll) return;
  const Vec3 f = r.transform().forward();
  addForce(r, {f.x * r.speed * 70, r.ride.v.y, f.z * r.speed * 70});
}

// Sources 12 and 16 rise with `speed` over `s12` and `s16`.
template <class R>
void rollingSound(R& r, float s12over = 50, float s16over = 30) {
  SoundController* sc = r.SC.get();
  if (!isGroundClip(clip(r))) {
    if (sc)
      if (AudioSource* s = sc->source(16)) setVolume(s, s->volume - 0.005f);
    return;
  }
  if constexpr (requires { r.oCount; }) r.oCount = 0;
  if (r.IdleCount == 0 && sc) {
    sc->Idle();
    r.IdleCount = 1;
  }
  if (r.TrickCount == 1) r.TrickCount = 0;
  if (!sc) return;
  AudioSource* s12 = sc->source(12);
  AudioSource* s16 = sc->source(16);
  if (r.speed < 1.01f) {
    setVolume(s12, 0);
    setVolume(s16, 0);
    return;
  }
  if (s12 && s12->volume < 1) setVolume(s12, r.speed / s12over);
  if (s16 && s16->volume < 1) setVolume(s16, r.speed / s16over);
}

// The jump factor of a trick clip off the ground.
inline float jumpFactor(std::string_view c) {
  if (c == "Stiffy" || c == "MelonGrab") return 4;
  if (c == "SuperDude") return 5;
  return 3.5f;
}

// While a trick clip plays the wheels hide and, close to a surface, the jump is applied once
// per trick. Returns false when no trick clip plays. `factor` picks the clip's jump factor.
template <class R, class Factor>
bool trickJump(R& r, Factor factor) {
  const std::string_view c = clip(r);
  if (TrickFX::trickNumber(c) == 0) {
    r.oCount = 0;
    return false;
  }
  setWheelsShown(r, false);
  r.oCount = 1;
  if (GetDistanceX(r) >= 0.3f) return true;
  if (r.tcount != 0) {
    r.chargeTime = 1;
    return true;
  }
  const float m = factor(c);
  const Vec3 f = r.transform().forward();
  addImpulse(r, {f.x, r.height * m * r.chargeTime * 10, f.z});
  r.tcount = 1;
  if (r.ride.P < -30) r.world().log().info("LOCK");
  return true;
}

template <class R>
void ridingClip(R& r) {
  if (clip(r) != "skateboardingx") return;
  r.tcount = 0;
  setBool(r, "isLand", false);
  setWheelsShown(r, true);
}

// ---- Steering and pushing ----------------------------------------------------------------

// No stick: the push rhythm restarts, the board coasts and the wheels roll on.
template <class R>
void coast(R& r) {
  r.PushCount = 0;
  setBool(r, "isPush", false);
  r.speed *= 0.999f;
  r.motor *= 0.99f;
  wheelVisualsFollow(r);
}

// A light stick turns the rider toward it, in the air too.
template <class R>
void steerGently(R& r) {
  r.dir = r.transform().transformDirection(r.dir);
  turnToward(r, r.dir, dt(r) * 1.5f * (r.Agility / 300));
}

// The push forces are sized for a heavy board and grow with `speed`, not with how fast the
// board already rolls: without a top they would drive it on to any speed the drag allows.
template <class R>
bool belowPushTop(const R& r) {
  return r.PushTopSpeed <= 0 || std::hypot(r.ride.v.x, r.ride.v.z) < r.PushTopSpeed;
}

// The kick of the "Push" state, by where the clip stands.
template <class R>
void pushKick(R& r, const PushKick& k) {
  Animator* anim = r.animCon.get();
  if (!anim || anim->currentStateName() != "Push") return;
  const Vec3 v = r.ride.v;
  const float n = anim->normalizedTime();
  const float t = n - std::floor(n);
  const float flat = std::abs(v.x) + std::abs(v.z);
  const Vec3 f = r.transform().forward();
  if (!belowPushTop(r)) return;
  if (0.1f < t && t < 0.4f) {
    const float kk = flat < k.slowBelow ? k.strong : k.kick;
    if (flat < 15) addImpulse(r, {f.x * r.speed * kk, v.y, f.z * r.speed * kk});
  } else if (0.7f < t && t < 0.9f) {
    if (flat < 15) addImpulse(r, {f.x * r.speed * k.second, v.y, f.z * r.speed * k.second});
  } else {
    addForce(r, {f.x * r.speed * k.roll, v.y, f.z * r.speed * k.roll});
  }
}

// Against a wall: swing round toward the stick and sit level.
template <class R>
void offTheWall(R& r) {
  Transform& tr = r.transform();
  tr.setRotation(math::slerp(tr.rotation(), math::lookRotation(r.dir), dt(r) * 30));
  tr.setRotation(math::euler(0, tr.eulerAngles().y, 0));
}

// ---- Air and ground ------------------------------------------------------------------------

// The riders with stick zones know them from the frame; the others read the stick itself.
template <class R>
bool stickAtRest(const R& r) {
  if constexpr (requires { r.flagA; })
    return r.flagA == 0;
  else
    return r.movementInput == Vec2(0);
}

// One more airborne step of the current air time, for the judder test.
template <class R>
void countAir(R& r, float d) {
  ++r.ride.airSteps;
  if (d > 0 && d < 0.5f && r.gcount == 0 && r.grind == 0)
    ++r.ride.lowAirSteps;  // a rail is no judder
}

// Air points and the jump sound, once per air time.
template <class R>
void airPoints(R& r) {
  r.OlieCheck = 1;
  r.TrickPoint += 1;
  r.TyakutiTime += 1;
  if (r.TrickCount == 0) {
    if (SoundController* sc = r.SC.get()) sc->Jump();
    r.TrickCount = 1;
  }
}

// Flying into something head-on ends the run, except in a half-pipe and against the park's
// soft edges.
template <class R>
void headOnCrash(R& r) {
  if (r.rugcheck != 0 || r.hcheck != 0 || glm::length(r.ride.v) <= 7) return;
  GameObject* hit = GetObjectAir(r);
  if (!hit) return;
  const std::string& name = hit->name();
  const std::string& tag = hit->tag();
  if (contains(name, "cola") || contains(name, "Half")) return;
  for (std::string_view spared : {"HalfWall", "LastHalf", "Ignore", "ToMssion"})
    if (contains(tag, spared)) return;
  fall(r, true, true, true);
}

// Without stick in the air the rider turns to look where it flies.
template <class R>
void faceFlight(R& r, float d) {
  if (r.ride.P <= -50) return;
  Transform& tr = r.transform();
  const Quat q = tr.rotation();
  const Vec3 v = r.ride.v;
  tr.setRotation(math::slerp(q, math::lookRotation(Vec3(v.x, q.y, v.z)), (30 - d) * dt(r) * 0.01f));
}

// A board rattling on the spot flickers its sensor without ever leaving the ground: that
// air time is no jump, and the points its flickers added go again.
template <class R>
bool dropJudder(R& r) {
  const bool judder = r.ride.airSteps > 0 && r.ride.lowAirSteps == r.ride.airSteps;
  if (judder) {
    r.TrickPoint = std::max(0.0f, r.TrickPoint - static_cast<float>(r.ride.airSteps));
    r.TyakutiTime = 0;
    r.OlieCheck = 0;
  }
  r.ride.airSteps = r.ride.lowAirSteps = 0;
  return judder;
}

// The ground steps after the landing camera: the front sensor's reach, lean steering and
// the turn-around of a board rolling backwards. A flicker that brought no collision is
// dropped here; a real air time waits for its landing.
template <class R>
void rideGround(R& r) {
  Transform& tr = r.transform();
  if (r.OlieCheck == 1 && r.ride.airSteps > 0 && r.ride.lowAirSteps == r.ride.airSteps)
    dropJudder(r);
  r.cint = 0;
  setBool(r, "isLand", true);
  setText(r.TrickName, r.Tricks);

  setScale(r.Front, r.ride.P < -40 ? Vec3(1, 0.9f, 0.9f) : Vec3(1, 0.6f, 0.6f));

  const float ground = glm::length(r.ride.v);
  GameObject* front = r.Front.get();
  GameObject* lear = r.Lear.get();
  if (stickAtRest(r) && front && lear &&
      front->transform().position().y - lear->transform().position().y < 0.65f && ground < 40) {
    const float roll = math::signedDegrees(tr.localEulerAngles().z);
    if (roll < -5)
      tr.rotate({0, (30 - ground) * 0.025f, 0});
    else if (roll > 5)
      tr.rotate({0, (30 - ground) * -0.025f, 0});
  }

  VirtualCamera* cam = rideCamera(r);
  if (math::angle(tr.forward(), r.ride.v) > 160) {
    r.RCount += 1;
    if (r.RCount >= 21) {
      tr.setRotation(math::euler(0, tr.eulerAngles().y - 180, 0));
      r.RCount = 0;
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

template <class R>
void fastRideAlignment(R& r) {
  const float ground = glm::length(r.ride.v);
  ParticleSystem* fx = r.SpeedEffect.get();
  if (ground > 15) {
    r.normalSlope = AlignSlope(r);
    tiltUpOnto(r, r.normalSlope, 1.5f);
    if (ground > 25 && fx && !fx->isPlaying()) fx->Play();
  } else if (fx && fx->isPlaying()) {
    fx->Stop();
  }
}

// ---- Rails -------------------------------------------------------------------------------

template <class R>
void faceAlongRail(R& r, GameObject& rail) {
  GameObject* e0 = rail.transform().child(0);
  GameObject* e1 = rail.transform().child(1);
  if (!e0 || !e1) return;
  Transform& tr = r.transform();
  const Vec3 pos = tr.position();
  auto flat = [&](GameObject* e) {
    Vec3 d = e->transform().position() - pos;
    d.y = 0;
    return d;
  };
  // A board taken at the very end of a rail stands over that end: facing it would mean
  // looking straight down into the gap, so it faces the other end.
  const Vec3 f0 = flat(e0), f1 = flat(e1);
  constexpr float kOverEnd = 0.05f * 0.05f;
  GameObject* to = nullptr;
  if (glm::dot(f0, f0) < kOverEnd) {
    to = e1;
  } else if (glm::dot(f1, f1) < kOverEnd) {
    to = e0;
  } else {
    to = math::angle(tr.forward(), f1) < math::angle(tr.forward(), f0) ? e1 : e0;
  }
  tr.lookAt(to->transform().position());
}

template <class R>
void endGrind(R& r) {
  r.dirCount = 0;
  if constexpr (requires { r.gcount; }) {
    r.gcount = 0;
    r.tude = 0;
  }
  r.grind = 0;
  setBool(r, "isGrind", false);
  stop(r.GrindEffect);
  if (SoundController* sc = r.SC.get()) sc->GrindOut();
}

// The downward probe snaps onto a "railx" rail and ends the grind over anything else.
// `ssCount` keeps it off after an ollie out of a grind, for the riders that have one.
template <class R>
void railProbe(R& r) {
  GameObject* below = GetObjectDown(r);
  if constexpr (requires { r.tems; }) r.tems = below;
  if (!below) return;  // over a gap the grind goes on
  if (!below->compareTag("railx")) {
    if (r.dirCount != 0) endGrind(r);
    return;
  }
  if (r.dirCount != 0) return;
  if constexpr (requires { r.ssCount; })
    if (r.ssCount != 0) return;
  r.world().log().info("efre");
  Transform& tr = r.transform();
  if (GameObject* end1 = below->transform().child(1)) {
    const float a = math::angle(tr.forward(), end1->transform().position() - tr.position());
    if (a * a < 30000) {
      faceAlongRail(r, *below);
      r.tude = glm::length(r.ride.v);
      stopBody(r);
      r.gcount = 1;
      teleport(r, GetObjectGri(r) + Vec3(0, 0.1f, 0));
      r.dirCount = 1;
      play(r.GrindEffect);
      if (SoundController* sc = r.SC.get()) sc->GrindIn();
    }
  }
  setBool(r, "isGrind", true);
}

// A board that enters a rail's volume through its side or low down is already inside it,
// so the volume's nearest point is where the board is: set there it would hang beside or
// under the bar. Bring it across onto the line between the volume's ends and up onto the
// bar below that line.
template <class R>
Vec3 ontoRail(R& r, Collider& rail, Vec3 at) {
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
  if (cast(r, at + Vec3(0, 1, 0), kDown, 2, h) && h.gameObject && h.gameObject->compareTag("railx"))
    at.y = std::max(at.y, h.point.y);
  return at;
}

// Without this the board keeps whatever sideways speed it came in with and, with little air
// drag, slides off the bar before the far deck.
template <class R>
void alongRail(R& r, const Vec3& forward) {
  Rigidbody* b = r.Board.get();
  if (!b) return;
  const Vec3 v = b->velocity();
  const Vec3 f = glm::normalize(Vec3(forward.x, 0, forward.z) + Vec3(1e-6f, 0, 0));
  const float along = std::max(glm::dot(Vec3(v.x, 0, v.z), f), 0.0f);
  b->setVelocity({f.x * along, v.y, f.z * along});
  b->setAngularVelocity(Vec3(0));
  r.ride.v = b->velocity();
}

template <class R>
void grindByVolume(R& r, Collider& rail) {
  play(r.GrindEffect);
  if (SoundController* sc = r.SC.get()) sc->GrindIn();
  setBool(r, "isGrind", true);
  Transform& tr = r.transform();
  r.hitPos = rail.ClosestPointOnBounds(tr.position());
  teleport(r, ontoRail(r, rail, r.hitPos - Vec3(0, 0.15f, 0)));
  if (r.dirCount == 0) {
    faceAlongRail(r, rail.gameObject());
    r.dirCount = 1;
  }
  const Vec3 f = tr.forward();
  alongRail(r, f);
  addForce(r, {f.x * r.speed / 10, 0, f.z * r.speed / 10});
  r.grind = 1;
  const Vec3 e = tr.eulerAngles();
  tr.setRotation(math::euler(e.x, e.y, 0));
}

// ---- Landing -------------------------------------------------------------------------------

// The landing's effect and sound by the length of the air time.
template <class R>
void landingEffect(R& r) {
  if (r.TyakutiTime > 60) {
    if (ParticleSystem* fx = r.TyakutiEffect.get()) {
      fx->transform().setPosition(r.transform().position());
      fx->Play();
    }
    if (ImpulseSource* s = r.source.get()) s->GenerateImpulse();
    if (SoundController* sc = r.SC.get()) sc->BigLand();
  } else if (r.TyakutiTime > 10) {
    if (SoundController* sc = r.SC.get()) sc->Land();
  }
}

// The landing score: air points times the level's multiplier plus spin points, the new
// level, and the totals.
template <class R>
void scoreLanding(R& r) {
  const int L = r.DispCheck;
  const float M = L == 1 ? 1.5f : L == 2 ? 2.0f : L == 3 ? 3.0f : 1.0f;
  const float s = r.TrickPoint * 5 * static_cast<float>(r.TrickKind) * M + r.SpinPoint;
  r.SpinPoint = 0;
  r.TrickPoint = s;
  if (s < 400 && (L == 0 || (L == 1 && s > r.MaeTrickPoint)))
    setLevel(r, 1);
  else if (s < 750 && (L == 0 || (L == 1 && s >= 450) || (L == 2 && s > r.MaeTrickPoint)))
    setLevel(r, 2);
  else if (s >= 750 && (L < 3 || (L == 3 && s > r.MaeTrickPoint)))
    setLevel(r, 3);

  r.MaeTrickPoint = s;
  r.TrickPoint = std::trunc(s);
  const int points = static_cast<int>(r.TrickPoint);
  setText(r.TrickPointText, std::to_string(points));
  r.TotalScore += points;
  r.BestScore = std::max(r.BestScore, points);
  r.TrickPoint = 0;
}

// ---- Volumes -------------------------------------------------------------------------------

// Both the board and the front sensor report each volume; the rider reacts once, when the
// first of them goes in and when the last comes out.
template <class R>
bool firstIn(R& r, const Collider& other) {
  return r.ride.insideCount[&other]++ == 0;
}

template <class R>
bool lastOut(R& r, const Collider& other) {
  auto it = r.ride.insideCount.find(&other);
  if (it != r.ride.insideCount.end() && --it->second > 0) return false;
  if (it != r.ride.insideCount.end()) r.ride.insideCount.erase(it);
  return true;
}

// A warp volume drops the rider, stopped, onto a deck above.
template <class R>
void warpDown(R& r, const Vec3& to) {
  r.speed = 0;
  setBool(r, "isPush", false);
  teleport(r, to);
  setBool(r, "isFall", true);
  setBool(r, "isLand", false);
  stopBody(r);
}

// The far warp sets the rider on the far platform, turned a quarter to face its run.
template <class R>
void warpAcross(R& r) {
  teleport(r, {-70, 75, 265});
  r.transform().rotate({0, 90, 0});
  r.speed = 0;
  setBool(r, "isPush", false);
  stopBody(r);
}

// The volumes every free-skate rider meets alike; false for any other tag.
template <class R>
bool enterVolume(R& r, Collider& other, const std::string& tag) {
  VcamWork2* v = r.vc.get();
  if (tag == "Item") {
    play(r.GetItem);
  } else if (tag == "Robot") {
    if (r.rugcheck == 0) fall(r, false, true, false);
  } else if (tag == "Car") {
    if (r.rugcheck == 0) fall(r, true, true, true);
  } else if (tag == "rail") {
    if (clip(r) == "Olie") grindByVolume(r, other);
  } else if (tag == "HalfPipe") {
    r.hcheck = 1;
    if (v) v->InHalfPipe();
  } else if (tag == "LastHalf") {
    if (v) v->InHalfPipe();
  } else if (tag == "BigSlope") {
    if (v) v->SlopeIn();
  } else {
    return false;
  }
  return true;
}

template <class R>
void stayVolume(R& r, Collider& other) {
  if (other.gameObject().compareTag("BigSlope"))
    if (VcamWork2* v = r.vc.get()) v->SlopeIn();
}

template <class R>
void exitVolume(R& r, Collider& other) {
  const GameObject& o = other.gameObject();
  VcamWork2* v = r.vc.get();
  if (o.compareTag("HalfPipe")) {
    r.hcheck = 0;
    if (v) v->ExitHalfPipe();
  } else if (o.compareTag("LastHalf")) {
    if (v) v->ExitHalfPipe();
  } else if (o.compareTag("BigSlope")) {
    if (v) v->SlopeOut();
  }
}

// ---- Input ---------------------------------------------------------------------------------

// A wrapper that cannot enable leaves the stick at rest; nothing to report.
template <class R>
void enableInput(R& r) {
  try {
    r.playerInput->Enable();
  } catch (const std::exception&) {
  }
}

template <class R>
void disableInput(R& r) {
  try {
    r.playerInput->Disable();
  } catch (const std::exception&) {
    r.world().log().info("FW");
  }
}

// The steering stick; a disposed wrapper reads as a stick at rest.
template <class R>
Vec2 readMove(R& r) {
  try {
    if (r.playerInput) return r.playerInput->Player().Move().template ReadValue<Vec2>();
  } catch (const std::exception&) {
  }
  return Vec2(0);
}

// ---- Creation ----------------------------------------------------------------------------

// Finds what the rider works with and sets its counters, in the order every free-skate
// rider does: sensor and wheels (for the riders that have them), remote spin switch,
// cameras, the skater model of the saved skin, displays, body, ragdoll, effects and sound.
template <class R>
void setUp(R& r) {
  World& w = r.world();
  GameObject& self = r.gameObject();

  if constexpr (requires { r.msta; }) r.msta = 0;
  if constexpr (requires { r.gcount; }) r.gcount = 0;
  if constexpr (requires { r.cint; }) r.cint = 0;
  if constexpr (requires { r.IL; }) {
    findWheels(r);
    r.Front = findPart(self, "FrontForwa");
    r.IL = r.Front ? r.Front->template getComponent<isLandCheck>() : nullptr;
    r.Lear = findPart(self, "FrontLear");
  }

  // The scene's objects in two walks, not one each: before the model wakes and after.
  const auto [remote, stage, cam1, cam2, cam3, cam4] = findEach<6>(
      w, {"RemoteConfig", "StageManager", "CM vcam1", "CM vcam2", "CM vcam3", "CM vcam4"});
  r.SpinRemote = 0;
  if (auto* rc = componentOf<RemoteConfig>(remote))
    if (rc->SpinRemote == 1 || rc->SpinRemote == 2) r.SpinRemote = rc->SpinRemote;

  r.SpinPoint = 0;
  r.Freezing = findPart(self, "Freeze");
  r.pm = self.getComponent<Paramaters>();
  r.tf = self.getComponent<std::remove_cvref_t<decltype(*r.tf.get())>>();
  r.vc = componentOf<VcamWork2>(stage);

  r.V1 = cam1;
  r.V2 = cam2;
  r.V3 = cam3;
  r.V4 = cam4;
  for (const ObjectHandle* h : {&r.V1, &r.V2, &r.V3, &r.V4}) {
    GameObject* cam = h->get();
    VirtualCamera* v = cam ? cam->getComponent<VirtualCamera>() : nullptr;
    if (!v) continue;
    GameObject* target = h == &r.V4 ? r.Freezing.get() : &self;
    v->setFollow(target);
    v->setLookAt(target);
  }

  r.Skin = w.store().getInt(keys::Skin);
  r.BoardSkin = w.store().getInt(keys::Board);
  // A save without a valid skin rides skater 1, as the stat tables do.
  const int model = r.Skin >= 1 && r.Skin <= 15 ? r.Skin : 1;
  if (model != r.Skin) w.log().info(fmt::format("Skin {} has no skater model: showing 1", r.Skin));
  r.Character.reset();
  // The rider's own models wait inactive, out of the physics world, until one is chosen; a
  // model standing in the scene instead is found by name.
  for (int n = 1; n <= 15; ++n) {
    const std::string name = keys::numbered("ShortPants", n);
    GameObject* o = self.transform().find(name);
    if (!o) o = w.find(name);
    if (!o) continue;
    if (n == model) {
      o->setActive(true);
      r.Character = o;
    } else if (o->activeSelf()) {
      o->setActive(false);
    }
  }

  const auto [oneFive, second, third, point, ratio, bgm, trickName] =
      findEach<7>(w, {"X1.5", "X2", "X3", "Point", "Ratio", "BGMManager", "TrickName"});
  r.OneFive = componentOf<Image>(oneFive);
  r.Second = componentOf<Image>(second);
  r.Third = componentOf<Image>(third);
  r.TrickPointText = componentOf<Text>(point);
  r.RatioText = componentOf<Text>(ratio);
  GameObject* character = r.Character.get();
  r.animCon = character ? character->getComponentInChildren<Animator>(true) : nullptr;

  r.tcount = 0;
  r.hcheck = 0;
  r.speed = 1;
  r.Board = self.getComponent<Rigidbody>();
  r.ragdollRigidbodyArray.clear();
  if (character)
    for (Rigidbody* rb : character->getComponentsInChildren<Rigidbody>())
      r.ragdollRigidbodyArray.emplace_back(rb);

  r.rugcheck = 0;
  r.DispTime = 0;
  r.DispCheck = 0;
  r.dirCount = 0;
  r.grind = 0;
  r.TrickKind = 1;
  r.TrickPoint = 0;
  r.TyakutiTime = 0;
  setFill(r.Second, 0);
  setFill(r.Third, 0);
  setFill(r.OneFive, 0);
  setText(r.RatioText, "");

  r.TyakutiEffect = findPartComponent<ParticleSystem>(self, "TyakutiEffect");
  r.GrindEffect = findPartComponent<ParticleSystem>(self, "GrindEffect");
  r.SpeedEffect = findPartComponent<ParticleSystem>(self, "SpeedEffect");
  r.HitEffect = findPartComponent<ParticleSystem>(self, "HitEffect");
  r.GetItem = findPartComponent<ParticleSystem>(self, "GetItem");
  r.source = findPartComponent<ImpulseSource>(self, "Shake");
  r.Die = 0;
  r.DieExport = 0;

  SetKinematic(r, true, false);

  r.MissionCheck = 0;
  r.BestScore = 0;
  r.IdleCount = 0;
  r.SC = componentOf<SoundController>(bgm);
  r.TrickName = componentOf<Text>(trickName);
  setText(r.TrickName, "");
  if constexpr (requires { r.flagG; }) r.flagG = 0;
}

// The board model "skateboard" in the saved board's paint, when the rider carries one.
void paintBoard(World& w, const std::vector<Material>& materials, int board);

// The variants' way back to the mission list: straight to "Mission", leaving the saved
// progress and the rolling sound alone.
void toMission(World& w, SoundController* sc);

}  // namespace ride
}  // namespace tv
