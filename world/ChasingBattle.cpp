/*
 * Steers the agent at the rider once startTime has passed 10, and otherwise only advances that
 * clock. Touching the rider sets isEnd on the battle referee and isDead here, which moves
 * FixedUpdate from the hunt to the clock branch.
 */
#include "world/ChasingBattle.h"

#include "world/Chasing.h"
#include "world/HazardKit.h"

namespace tv {

void ChasingBattle::Awake() {
  agent = gameObject().getComponent<NavMeshAgent>();
  target = world().findWithTag("Player");
  hazards::referee(world(), MG, hazards::kBattle);
  init = transform().position();
}

void ChasingBattle::FixedUpdate() {
  Component* mg = hazards::referee(world(), MG, hazards::kBattle);
  NavMeshAgent* a = agent.get();
  if (startTime > Chasing::kWait && !isDead) {
    if (GameObject* t = target.get()) {
      if (a) a->SetDestination(t->transform().position());
    } else {
      target = world().findWithTag("Player");
    }
  } else {
    // The clock stands still during a hunt, so after a catch it runs on from just past 10: at 0.05
    // a step, about 600 steps pass before it exceeds 40 and the agent is sent to init.
    startTime += Chasing::kClockStep;
    if (startTime > kGoHome) {
      if (startTime > kClockRound) startTime = 0;
      if (a) a->SetDestination(init);
    }
  }
  // Must stay last: it overrides the destination set above, making the agent's goal its own place.
  if (a && hazards::readInt(mg, "Fin") == 1) a->SetDestination(transform().position());
}

void ChasingBattle::OnTriggerEnter(Collider& other) {
  if (!hazards::isRider(other)) return;
  hazards::write(hazards::referee(world(), MG, hazards::kBattle), "isEnd", true);
  isDead = 1;
}

TV_COMPONENT(ChasingBattle) {
  t.field("target", &ChasingBattle::target);
  t.field("agent", &ChasingBattle::agent);
  t.field("MG", &ChasingBattle::MG);
  t.field("isDead", &ChasingBattle::isDead);
  t.field("startTime", &ChasingBattle::startTime);
  t.field("init", &ChasingBattle::init);
}

}  // namespace tv
