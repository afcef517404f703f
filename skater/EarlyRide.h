#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace tv {

class Animator;
class CharacterController;
class Collider;
class PlayerInputWrapper;
class Rigidbody;
class World;
struct RaycastHit;

// The riding state the older riders share, in the free-skate rider's words. Plain data: each
// rider holds its own copy and the steps below work on it.
struct EarlyRideState {
  float speed = 1;
  float MaxSpeed = 120;
  float LimitSpeed = 160;
  Vec3 MaeZahyo{0, 0, 1};  // previous facing direction
  Vec2 MaeZahyox{0};       // previous stick
  float tenkai = 0;        // stick change since the previous step
  int tcount = 0;
  Vec3 moveDirection{0};
  float gravity = 20;
  float gspeed = 1;
  float height = 10;
  int gcheck = 0, tcheck = 0, hcheck = 0, henkan = 0;
  int isHit = 0, grind = 0;
  Vec3 hitPos{0};
  float vertical = 0;  // vertical speed of an ollie
  int moved = 0;       // moved once since creation
  int inGround = 0;    // "ground" volumes the rider is inside
  Vec3 lastForce{0};
};

// What the rigid-body riders add on top of the character-controller ones.
struct EarlyBodyRules {
  bool sharpCut = false;    // a sharp stick change at speed cuts the speed
  bool rails = false;       // rails and half-pipes
  bool slopeSpeed = false;  // downhill gains, uphill loses
  bool tipOver = false;     // falls when it tips past 120 degrees
  float upForce = 200;
  float gravityPower = -30;
};

namespace early {

constexpr float kStill = 0.0008f;  // stick change below this counts as held still

float step(const World& world);
// Enabling failures log "F", disabling ones "FW"; the stick then stays at rest.
void enable(World& world, PlayerInputWrapper& input);
void disable(World& world, PlayerInputWrapper& input);
// The first skater model's animator, as every older rider animates it.
Animator* skaterAnimator(World& world);
void setBool(Animator* a, std::string_view name, bool value);
std::string_view clip(const Animator* a);
// A ray that never hits the rider's own colliders, nor those under `rider` when given.
bool probe(Component& self, const Vec3& origin, const Vec3& direction, float reach, RaycastHit& hit,
           const GameObject* rider = nullptr);
// Angle (degrees) between up and the ground below, 0 over nothing.
float slopeBelow(Component& self, float raise, float reach, const GameObject* rider = nullptr);
void turnToward(Transform& t, const Vec3& dir, float factor);

// One step of a push rider on a character controller. `turnFactor` is per second; a
// `coastFrame` rider moves by speed / 20 per second instead of speed / 12 per step.
void controllerPush(Component& self, CharacterController& cc, Animator* anim, EarlyRideState& s,
                    Vec2 stick, float turnFactor, bool coastFrame, bool slopeProbe, bool air);
// One step of a pushing rigid-body rider.
void bodyPush(Component& self, Rigidbody& rb, Animator* anim, EarlyRideState& s, Vec2 stick,
              const EarlyBodyRules& rules);
// Volume entries and stays every older rider reacts to the same way.
void enterVolume(Component& self, Rigidbody* rb, Animator* anim, EarlyRideState& s, Collider& other,
                 const EarlyBodyRules* rules);
void stayVolume(Component& self, Rigidbody* rb, EarlyRideState& s, Collider& other);
void exitVolume(Animator* anim, EarlyRideState& s, Collider& other);

}  // namespace early
}  // namespace tv
