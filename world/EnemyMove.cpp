/*
 * Binds the shared turret functions to the survival referee, the "BulletE" template and a period
 * of 150.
 */
#include "world/EnemyMove.h"

#include "world/TurretKit.h"

namespace tv {

void EnemyMove::Awake() {
  turret::create(*this, hazards::kSurvival);
}

void EnemyMove::FixedUpdate() {
  turret::step(*this, hazards::kSurvival, "BulletE", kPeriod);
}

void EnemyMove::OnTriggerEnter(Collider& other) {
  turret::enter(*this, hazards::kSurvival, other);
}

// Whichever collider leaves clears Near, which Homing reads when it chooses among several turrets.
void EnemyMove::OnTriggerExit(Collider&) {
  Near = 0;
}

TV_COMPONENT(EnemyMove) {
  t.field("Target", &EnemyMove::Target);
  t.field("cycle", &EnemyMove::cycle);
  t.field("MC", &EnemyMove::MC);
  t.field("SC", &EnemyMove::SC);
  t.field("Near", &EnemyMove::Near);
}

}  // namespace tv
