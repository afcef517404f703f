/*
 * Turns the rider's touch into one more on both the ItemGenerater's count and the referee's
 * ItemNum, then resets the referee's clock fields and removes itself.
 */
#include "world/ColasBattle.h"

#include "platform/ui/Text.h"
#include "shell/SoundLookup.h"
#include "world/HazardKit.h"

namespace tv {

void ColasBattle::Awake() {
  hazards::referee(world(), MC, hazards::kBattle);
  SC = findSoundController(world());
  if (GameObject* g = world().find("ItemGenerater")) IG = g->getComponent<ItemGenerater>();
}

void ColasBattle::OnTriggerEnter(Collider& other) {
  // Several of the rider's colliders can enter before the can is gone; isDestroying lets only the
  // first one count.
  if (!hazards::isRider(other) || gameObject().isDestroying()) return;
  if (!IG)
    if (GameObject* g = world().find("ItemGenerater")) IG = g->getComponent<ItemGenerater>();
  if (ItemGenerater* ig = IG.get()) ig->count += 1;
  cue(world(), SC, &SoundController::GetCoin);
  Component* mc = hazards::referee(world(), MC, hazards::kBattle);
  hazards::addInt(mc, "ItemNum", 1);
  // Score names an object; if it or its Text is missing, the pop is skipped and the clock is still
  // reset.
  if (GameObject* score = hazards::readObject(mc, "Score"))
    if (auto* text = score->getComponent<Text>()) text->fontSize = kScorePop;
  hazards::write(mc, "fakeTime", 0.0f);
  hazards::write(mc, "Seconds", kClockSeconds);
  world().destroy(gameObject());
}

TV_COMPONENT(ColasBattle) {
  t.field("MC", &ColasBattle::MC);
  t.field("SC", &ColasBattle::SC);
  t.field("IG", &ColasBattle::IG);
}

}  // namespace tv
