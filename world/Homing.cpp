/*
 * Picks a target once, in Awake, and moves towards it each step; when the target is gone the shot
 * flies straight along its own forward direction. Contact with an "Enemy" destroys both, and other
 * contacts depend on b, which is 1 when the scene name lacks "Survival".
 */
#include "world/Homing.h"

#include "platform/physics/Collider.h"
#include "shell/SoundLookup.h"
#include "world/EnemyMove.h"
#include "world/EnemyMoveBattle.h"
#include "world/HazardKit.h"

namespace tv {

namespace {

bool outsideSurvival(const World& w) {
  return w.sceneName().find("Survival") == std::string::npos;
}

// The battle turrets count as their survival twins do.
bool nearDrone(GameObject& enemy) {
  if (const auto* e = enemy.getComponent<EnemyMove>()) return e->Near == 1;
  if (const auto* e = enemy.getComponent<EnemyMoveBattle>()) return e->Near == 1;
  return false;
}

}  // namespace

void Homing::Awake() {
  speed = 2;
  // nearDrone only matters with several enemies; if none of them has Near at 1, the shot starts
  // without a target.
  Target = hazards::nearestWithTag(world(), "Enemy", transform().position(), nearDrone);
  life = 200;
  SC = findSoundController(world());
  b = outsideSurvival(world()) ? 1 : 0;
}

void Homing::FixedUpdate() {
  life -= 1;
  // life reaches 0 after 200 steps and drops below it on the 201st, which removes a shot that hit
  // nothing.
  if (life < 0) world().destroy(gameObject());
  Transform& t = transform();
  if (GameObject* target = Target.get())
    t.setPosition(math::moveTowards(t.position(), target->transform().position(), speed));
  else
    t.setPosition(t.position() + t.forward());
  b = outsideSurvival(world()) ? 1 : 0;
}

void Homing::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.compareTag("Enemy")) {
    world().destroy(gameObject());
    world().destroy(o);
    cue(world(), SC, &SoundController::Brake);
  }
  // The drone's own colliders must not set off the effect or end the shot.
  if (o.compareTag("Drone")) return;
  hazards::make(world(), "GunEffect", transform().position(), math::identity());
  // With b at 0 the shot leaves the effect behind and flies on.
  if (b == 1) {
    cue(world(), SC, &SoundController::Brake);
    world().destroy(gameObject());
  }
}

TV_COMPONENT(Homing) {
  t.field("speed", &Homing::speed);
  t.field("Target", &Homing::Target);
  t.field("life", &Homing::life);
  t.field("SC", &Homing::SC);
  t.field("b", &Homing::b);
}

}  // namespace tv
