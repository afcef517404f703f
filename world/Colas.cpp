#include "world/Colas.h"

#include "shell/SoundLookup.h"
#include "world/HazardKit.h"

namespace tv {

void Colas::Awake() {
  hazards::referee(world(), MC, hazards::kMission);
  SC = findSoundController(world());
}

void Colas::OnTriggerEnter(Collider& other) {
  // Several of the rider's colliders may enter in one step: the can counts once.
  if (!hazards::isRider(other) || gameObject().isDestroying()) return;
  cue(world(), SC, &SoundController::GetCoin);
  hazards::addInt(hazards::referee(world(), MC, hazards::kMission), "ItemNum", 1);
  world().destroy(gameObject());
}

TV_COMPONENT(Colas) {
  t.field("MC", &Colas::MC);
  t.field("SC", &Colas::SC);
}

}  // namespace tv
