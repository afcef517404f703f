#include "world/Chasing.h"

#include "world/HazardKit.h"

namespace tv {

void Chasing::Awake() {
  agent = gameObject().getComponent<NavMeshAgent>();
  target = world().findWithTag("Player");
  hazards::referee(world(), MG, hazards::kMission);
}

void Chasing::FixedUpdate() {
  Component* mg = hazards::referee(world(), MG, hazards::kMission);
  NavMeshAgent* a = agent.get();
  if (startTime <= kWait || isDead) {
    startTime += kClockStep;
  } else {
    // A robot made before the rider spawned would never see it otherwise.
    if (!target) target = world().findWithTag("Player");
    if (GameObject* t = target.get(); t && a) a->SetDestination(t->transform().position());
  }
  if (a && hazards::readInt(mg, "Fin") == 1) a->SetDestination(transform().position());
}

void Chasing::OnTriggerEnter(Collider& other) {
  // One catch fails the run; touching again changes nothing.
  if (!hazards::isRider(other) || isDead) return;
  hazards::call(hazards::referee(world(), MG, hazards::kMission), "FalMissionEx");
  isDead = 1;
}

TV_COMPONENT(Chasing) {
  t.field("target", &Chasing::target);
  t.field("agent", &Chasing::agent);
  t.field("MG", &Chasing::MG);
  t.field("isDead", &Chasing::isDead);
  t.field("startTime", &Chasing::startTime);
}

}  // namespace tv
