/*
 * Drives the Animator from two sources read each step: isDead on the Chasing found in Awake, and
 * Fin on the mission referee.
 */
#include "world/RobotChase.h"

#include "world/HazardKit.h"

namespace tv {

void RobotChase::Awake() {
  anim = gameObject().getComponent<Animator>();
  if (Animator* a = anim.get()) a->setEnabled(true);
  // Its own robot first, so a layout may hold several.
  RC = gameObject().getComponentInParent<Chasing>();
  if (!RC)
    if (GameObject* robot = world().find("RobotSphere")) RC = robot->getComponent<Chasing>();
  hazards::referee(world(), MG, hazards::kMission);
}

void RobotChase::FixedUpdate() {
  Animator* a = anim.get();
  if (!a) return;
  if (world().time().fixedTime > kWakeSeconds) {
    const Chasing* rc = RC.get();
    // Without a Chasing the robot simply rolls. Flags are only ever set to true here, so Roll_Anim
    // stays set beside Fin_Anim.
    a->SetBool(rc && rc->isDead ? "Fin_Anim" : "Roll_Anim", true);
  }
  // Stands outside the wake check, so a finished run shows even before three seconds.
  if (hazards::readInt(hazards::referee(world(), MG, hazards::kMission), "Fin") == 1)
    a->SetBool("Fin_Anim", true);
}

TV_COMPONENT(RobotChase) {
  t.field("anim", &RobotChase::anim);
  t.field("RC", &RobotChase::RC);
  t.field("MG", &RobotChase::MG);
}

}  // namespace tv
