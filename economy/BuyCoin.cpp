/*
 * Shows and hides one panel through a handle taken in Awake, with a sound for each change. Opening
 * also logs an event, and does so even if the panel was not found.
 */
#include "economy/BuyCoin.h"

#include "platform/services/Analytics.h"
#include "shell/SoundLookup.h"

namespace tv {

void BuyCoin::Awake() {
  SC = findSoundController(world());
  // Found before it is hidden, since lookups by name do not reach inactive objects.
  BuyPanel = world().find("CoinAddPanel");
  if (GameObject* panel = BuyPanel.get()) panel->setActive(false);
}

void BuyCoin::OpenPanel() {
  cue(world(), SC, &SoundController::OpenSomething);
  if (GameObject* panel = BuyPanel.get()) panel->setActive(true);
  world().analytics().logEvent("OpenBuyCoin");
}

void BuyCoin::ClosePanel() {
  cue(world(), SC, &SoundController::CloseSomething);
  if (GameObject* panel = BuyPanel.get()) panel->setActive(false);
}

TV_COMPONENT(BuyCoin) {
  t.field("BuyPanel", &BuyCoin::BuyPanel);
  t.field("SC", &BuyCoin::SC);
  t.method("OpenPanel", &BuyCoin::OpenPanel);
  t.method("ClosePanel", &BuyCoin::ClosePanel);
}

}  // namespace tv
