/*
 * Leaves creation, movement and hit handling to the shared shot functions, bound to the battle
 * referee.
 */
#include "world/HomingEB.h"

#include "world/ShotKit.h"

namespace tv {

void HomingEB::Awake() {
  shot::create(*this, hazards::kBattle);
}

void HomingEB::FixedUpdate() {
  shot::step(*this);
}

void HomingEB::OnTriggerEnter(Collider& other) {
  // The callback is the battle outcome: it sets isEnd rather than calling a method, and a null
  // referee is ignored.
  shot::enter(*this, hazards::kBattle, other,
              [](Component* mg) { hazards::write(mg, "isEnd", true); });
}

TV_COMPONENT(HomingEB) {
  t.field("speed", &HomingEB::speed);
  t.field("Target", &HomingEB::Target);
  t.field("temp", &HomingEB::temp);
  t.field("life", &HomingEB::life);
  t.field("MG", &HomingEB::MG);
  t.field("isDead", &HomingEB::isDead);
  t.field("CL", &HomingEB::CL);
}

}  // namespace tv
