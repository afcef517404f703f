/*
 * Holds the steps the older riders have in common. A rider calls controllerPush or bodyPush once
 * per fixed step with its own EarlyRideState, and its trigger callbacks call the volume steps on
 * the same state. The push steps leave speed and lastForce for the volume steps to answer a hit
 * with, and isHit set there ends bodyPush early. The animator may be null: its clip then reads as
 * empty and flags are dropped.
 */
#include "skater/EarlyRide.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "skater/PlayerInputWrapper.h"

namespace tv::early {
namespace {
constexpr Vec3 kDown{0, -1, 0};

Vec3 flat(const Vec3& v) {
  return {v.x, 0, v.z};
}
}  // namespace

float step(const World& world) {
  return static_cast<float>(world.time().fixedDeltaTime);
}

Animator* skaterAnimator(World& world) {
  GameObject* o = world.find("ShortPants1");
  return o ? o->getComponentInChildren<Animator>(true) : nullptr;
}

void setBool(Animator* a, std::string_view name, bool value) {
  if (a) a->SetBool(name, value);
}

std::string_view clip(const Animator* a) {
  return a ? a->currentClipName() : std::string_view();
}

bool probe(Component& self, const Vec3& origin, const Vec3& direction, float reach, RaycastHit& hit,
           const GameObject* rider) {
  // Cleared first, so a failed cast does not leave an earlier hit behind.
  hit = RaycastHit::miss();
  const GameObject& me = rider ? *rider : self.gameObject();
  const auto found = self.world().system<PhysicsWorld>().raycastFirst(
      origin, direction, reach, [&](const RaycastHit& h) {
        const GameObject* o = h.gameObject;
        // When a rider is given, self is skipped only if it is that object or a child of it.
        return !(o == &me || (o && o->transform().isChildOf(me)));
      });
  if (!found) return false;
  hit = *found;
  return true;
}

float slopeBelow(Component& self, float raise, float reach, const GameObject* rider) {
  RaycastHit h;
  if (!probe(self, self.transform().position() + Vec3(0, raise, 0), kDown, reach, h, rider))
    return 0;
  return math::angle(kUp, h.normal);
}

void turnToward(Transform& t, const Vec3& dir, float factor) {
  // A zero direction has no look rotation, so the rider keeps its heading.
  if (glm::length(flat(dir)) < 1e-6f) return;
  t.setRotation(math::slerp(t.rotation(), math::lookRotation(flat(dir)), factor));
}

// With air set there are three paths: an ollie clip flies on its own vertical speed, an ungrounded
// rider drops straight down, and a grounded one pushes or coasts along MaeZahyo. The first two
// return before MaeZahyox is updated, so the next grounded step compares the stick with the one
// held before the jump.
void controllerPush(Component& self, CharacterController& cc, Animator* anim, EarlyRideState& s,
                    Vec2 stick, float turnFactor, bool coastFrame, bool slopeProbe, bool air) {
  const float dt = step(self.world());
  Transform& t = self.transform();
  setBool(anim, "isLand", false);
  if (air && clip(anim) == "Olie") {
    if (s.tcheck == 0) {
      s.vertical = s.height;
      s.tcheck = 1;
    } else {
      s.vertical -= s.gravity * dt;
    }
    cc.Move((s.moveDirection + Vec3(0, s.vertical, 0)) * dt);
    return;
  }
  s.tcheck = 0;
  if (!cc.isGrounded() && air) {
    // Each step drops 10 percent further: at gravity 20 and a 0.02 s step, 0.44 and then 0.484.
    s.gspeed *= 1.1f;
    cc.Move(Vec3(0, -s.gravity * dt * s.gspeed, 0));
    return;
  }
  s.gspeed = 1;
  s.tenkai = glm::length(stick - s.MaeZahyox);
  s.moveDirection = s.MaeZahyo * 6.0f;
  const float slope = slopeProbe ? slopeBelow(self, 0.2f, 1.1f) : 0;
  const float before = t.position().y;
  auto along = [&](const Vec3& dir) {
    Vec3 d = dir;
    if (slopeProbe && slope > 0) d = math::angleAxis(-slope, t.right()) * d;
    // speed / 12 a step would cross a park in a second: it is metres per second here.
    if (coastFrame)
      cc.Move(d * (s.speed / 20 * dt));
    else
      cc.Move(d * (s.speed / 12 * dt) + Vec3(0, -s.gravity * dt, 0));
  };
  if (glm::length(stick) == 0) {
    setBool(anim, "isPush", false);
    s.speed *= 0.9975f;
    if (!coastFrame || s.moved) along(s.MaeZahyo);
    if (slopeProbe) {
      const float rise = t.position().y - before;
      if (slope == 0)
        s.speed *= 0.9945f;
      else if (rise > 0)
        s.speed *= 0.98f;
      else
        s.speed *= 1.005f;
      if (rise > 0 && s.speed < 5) {
        // Too slow to climb: turn about and roll back down.
        t.setRotation(math::angleAxis(180, kUp) * t.rotation());
        s.MaeZahyo = flat(t.forward());
        s.speed = 30;
      }
    }
  } else {
    if (s.tenkai > kStill) {
      setBool(anim, "isPush", false);
      s.speed *= 0.9975f;
    } else if (++s.tcount % 2 == 0) {
      setBool(anim, "isPush", true);
      // Kicks come on every second still step. From 1, ten of them reach 101, because 91 still
      // passes the test.
      if (s.speed < 100) s.speed += 10;
    }
    turnToward(t, Vec3(stick.x, 0, stick.y), turnFactor * dt);
    // The tiny upward part keeps normalize from dividing by zero when the nose points straight up
    // or down.
    s.MaeZahyo = glm::normalize(flat(t.forward()) + Vec3(0, 1e-6f, 0));
    s.MaeZahyo.y = 0;
    along(s.MaeZahyo);
    s.moved = 1;
  }
  s.MaeZahyox = stick;
}

// Changes heading and speed from the stick, then writes them as horizontal velocity. The stick is
// stored before any return, so tenkai compares neighbouring steps even through an ollie. Once
// isHit is set the body is left to physics, and none of these steps clears it.
void bodyPush(Component& self, Rigidbody& rb, Animator* anim, EarlyRideState& s, Vec2 stick,
              const EarlyBodyRules& rules) {
  const float dt = step(self.world());
  Transform& t = self.transform();
  s.tenkai = glm::length(stick - s.MaeZahyox);
  s.MaeZahyox = stick;
  if (s.isHit) return;
  if (rules.tipOver) {
    const Vec3 e = t.localEulerAngles();
    if (std::abs(math::signedDegrees(e.x)) > 120 || std::abs(math::signedDegrees(e.z)) > 120) {
      s.isHit = 1;
      return;
    }
  }
  if (clip(anim) == "Olie") {
    if (s.tcheck == 0) {
      // Riding steps clear tcheck, so the impulse comes once per ollie and not on each step of its
      // clip.
      s.tcheck = 1;
      const Vec3 f = flat(t.forward());
      rb.AddForce(Vec3(0, s.height, 0) + f * s.speed, ForceMode::Impulse);
    }
    if (rules.sharpCut) rb.AddForce(Vec3(0, rules.gravityPower, 0));
    return;
  }
  s.tcheck = 0;
  s.height = rules.upForce;
  const Vec3 fwd = flat(t.forward());
  if (glm::length(stick) == 0) {
    setBool(anim, "isPush", false);
    s.speed *= 0.9945f;
  } else {
    // A flick of more than 0.28 at speed 100 leaves 75.
    if (rules.sharpCut && s.tenkai > 0.28f && s.speed > 80) s.speed *= 0.75f;
    if (s.tenkai == 0) {
      setBool(anim, "isPush", true);
      // This needs an exactly unchanged stick. From 1 the speed goes 26, 51, 76, 101, 126 and then
      // stops rising, a little over a MaxSpeed of 120.
      if (s.speed < s.MaxSpeed) s.speed += 25;
    }
    turnToward(t, Vec3(stick.x, 0, stick.y), 4 * dt);
  }
  if (rules.slopeSpeed && glm::length(stick) == 0) {
    const float climb = rb.velocity().y;
    // Together with the coasting factor, downhill keeps 0.9945 * 1.005 = 0.9995 of the speed per
    // step and uphill 0.9945 * 0.98 = 0.975.
    if (climb < -0.05f) s.speed *= 1.005f;
    if (climb > 0.05f) s.speed *= 0.98f;
  }
  if (s.speed > s.LimitSpeed) s.speed = s.LimitSpeed;
  // Speed is in the free-skate rider's units: a hundredth of a metre per second per unit.
  const Vec3 v = rb.velocity();
  const Vec3 want = flat(t.forward()) * (s.speed / 30);
  // The vertical part is kept so that gravity still acts; a speed of 120 gives 4 horizontally when
  // the nose is level.
  rb.setVelocity(Vec3(want.x, v.y, want.z));
  // fwd is the heading from before this step's turn.
  s.lastForce = fwd * s.speed;
  s.MaeZahyo = fwd;
}

void enterVolume(Component& self, Rigidbody* rb, Animator* anim, EarlyRideState& s, Collider& other,
                 const EarlyBodyRules* rules) {
  GameObject& o = other.gameObject();
  if (o.compareTag("ground")) {
    // Ground volumes may overlap, so only the first one entered after air time counts as a
    // landing.
    if (s.inGround++ == 0 && s.gcheck) setBool(anim, "isLand", true);
    s.gcheck = 0;
    return;
  }
  if (!rules) return;
  if (o.compareTag("hit") && rb) {
    // From 50 on the model comes off and the ride ends; below that, a speed of 40 is pushed back
    // with 40 * 50 = 2000.
    if (s.speed >= 50) {
      s.isHit = 1;
      if (GameObject* model = self.world().find("ShortPants1"))
        model->transform().setParent(nullptr);
    } else {
      rb->AddForce(s.lastForce * -50.0f);
    }
    return;
  }
  if (!rules->rails) return;
  if (o.compareTag("HalfPipe")) s.hcheck = 1;
  if (o.compareTag("rail") && clip(anim) == "Olie" && rb) {
    s.grind = 1;
    setBool(anim, "isGrind", true);
    s.hitPos = other.ClosestPointOnBounds(self.transform().position());
    rb->setPosition(s.hitPos);
  }
}

void stayVolume(Component& self, Rigidbody* rb, EarlyRideState& s, Collider& other) {
  GameObject& o = other.gameObject();
  if (o.compareTag("hit") && rb && s.speed < 50) rb->AddForce(s.lastForce * -20.0f);
  // Turns the rider about on the 60th stay call and counts afresh, until exitVolume clears hcheck.
  if (o.compareTag("HalfPipe") && s.hcheck && ++s.henkan == 60) {
    Transform& t = self.transform();
    t.setRotation(math::angleAxis(180, kUp) * t.rotation());
    s.henkan = 0;
  }
}

void enable(World& world, PlayerInputWrapper& input) {
  try {
    input.Enable();
  } catch (const std::exception&) {
    world.log().info("F");
  }
}

void disable(World& world, PlayerInputWrapper& input) {
  try {
    input.Disable();
  } catch (const std::exception&) {
    world.log().info("FW");
  }
}

void exitVolume(Animator* anim, EarlyRideState& s, Collider& other) {
  GameObject& o = other.gameObject();
  if (o.compareTag("ground") && --s.inGround <= 0) {
    // Keeps the count from going negative when an exit comes without its entry.
    s.inGround = 0;
    s.gcheck = 1;
  }
  if (o.compareTag("HalfPipe")) s.hcheck = s.henkan = 0;
  if (o.compareTag("rail") && s.grind) {
    s.grind = 0;
    setBool(anim, "isGrind", false);
  }
}

}  // namespace tv::early
