/*
 * Binds the shared turret functions to the battle referee, the "BulletEB" template and a period of
 * 100.
 */
#include "world/EnemyMoveBattle.h"

#include "world/TurretKit.h"

namespace tv {

void EnemyMoveBattle::Awake() {
  turret::create(*this, hazards::kBattle);
}

void EnemyMoveBattle::FixedUpdate() {
  turret::step(*this, hazards::kBattle, "BulletEB", kPeriod);
}

void EnemyMoveBattle::OnTriggerEnter(Collider& other) {
  turret::enter(*this, hazards::kBattle, other);
}

// Clears Near for any collider that leaves; Homing treats this flag just as it does the one in
// EnemyMove.
void EnemyMoveBattle::OnTriggerExit(Collider&) {
  Near = 0;
}

TV_COMPONENT(EnemyMoveBattle) {
  t.field("Target", &EnemyMoveBattle::Target);
  t.field("cycle", &EnemyMoveBattle::cycle);
  t.field("MC", &EnemyMoveBattle::MC);
  t.field("SC", &EnemyMoveBattle::SC);
  t.field("Near", &EnemyMoveBattle::Near);
}

}  // namespace tv
