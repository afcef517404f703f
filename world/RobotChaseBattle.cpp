/*
 * Drives the Animator from isDead on the parent's ChasingBattle and from Fin on the battle
 * referee, sharing RobotChase's wake time.
 */
#include "world/RobotChaseBattle.h"

#include "world/HazardKit.h"
#include "world/RobotChase.h"

namespace tv {

void RobotChaseBattle::Awake() {
  anim = gameObject().getComponent<Animator>();
  if (Animator* a = anim.get()) a->setEnabled(true);
  // Only the direct parent is asked, with no search by name; if it has no ChasingBattle, the robot
  // rolls until Fin is 1.
  if (GameObject* parent = transform().parent()) RC = parent->getComponent<ChasingBattle>();
  hazards::referee(world(), MG, hazards::kBattle);
}

void RobotChaseBattle::FixedUpdate() {
  Animator* a = anim.get();
  if (!a) return;
  if (world().time().fixedTime > RobotChase::kWakeSeconds) {
    const ChasingBattle* rc = RC.get();
    a->SetBool(rc && rc->isDead ? "Fin_Anim" : "Roll_Anim", true);
  }
  if (hazards::readInt(hazards::referee(world(), MG, hazards::kBattle), "Fin") == 1)
    a->SetBool("Fin_Anim", true);
}

TV_COMPONENT(RobotChaseBattle) {
  t.field("anim", &RobotChaseBattle::anim);
  t.field("RC", &RobotChaseBattle::RC);
  t.field("MG", &RobotChaseBattle::MG);
}

}  // namespace tv
