/*
 * Leaves creation, movement and hit handling to the shared shot functions, bound to the survival
 * referee.
 */
#include "world/HomingE.h"

#include "world/ShotKit.h"

namespace tv {

void HomingE::Awake() {
  shot::create(*this, hazards::kSurvival);
}

void HomingE::FixedUpdate() {
  shot::step(*this);
}

void HomingE::OnTriggerEnter(Collider& other) {
  // The callback is the survival outcome of a hit: it runs FalMissionEx, and does nothing for a
  // null referee.
  shot::enter(*this, hazards::kSurvival, other,
              [](Component* mg) { hazards::call(mg, "FalMissionEx"); });
}

TV_COMPONENT(HomingE) {
  t.field("speed", &HomingE::speed);
  t.field("Target", &HomingE::Target);
  t.field("temp", &HomingE::temp);
  t.field("life", &HomingE::life);
  t.field("MG", &HomingE::MG);
  t.field("isDead", &HomingE::isDead);
  t.field("CL", &HomingE::CL);
}

}  // namespace tv
