#include "world/EquipDron.h"

#include "platform/services/Analytics.h"
#include "shell/SoundLookup.h"
#include "world/ChaseDrone.h"
#include "world/HazardKit.h"

namespace tv {

void EquipDron::Awake() {
  Drone = world().findWithTag("Drone");
  Shoot = world().find("Shoot");
  if (GameObject* s = Shoot.get()) s->setActive(false);
  SC = findSoundController(world());
}

void EquipDron::OnTriggerEnter(Collider& other) {
  // Several of the rider's colliders may enter in one step.
  if (!hazards::isRider(other) || gameObject().isDestroying()) return;
  cue(world(), SC, &SoundController::GetCoin);
  world().analytics().logEvent("GetDrone");
  // A drone made (or hidden) after this pickup woke is still the one to wake.
  if (!Drone)
    if (auto* chase = world().findObjectOfType<ChaseDrone>(true)) Drone = &chase->gameObject();
  if (GameObject* d = Drone.get())
    if (auto* chase = d->getComponent<ChaseDrone>()) chase->setEnabled(true);
  if (GameObject* s = Shoot.get()) s->setActive(true);
  world().destroy(gameObject());
}

TV_COMPONENT(EquipDron) {
  t.field("Drone", &EquipDron::Drone);
  t.field("Shoot", &EquipDron::Shoot);
  t.field("SC", &EquipDron::SC);
}

}  // namespace tv
