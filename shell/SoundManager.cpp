/*
 * Switches sound on or off by saving "SE" and telling the SoundController, then shows exactly one
 * of two objects to match. The controller is looked up at each press, and without one the setting
 * is still saved.
 */
#include "shell/SoundManager.h"

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "shell/SoundLookup.h"

namespace tv {

void SoundManager::Awake() {
  SoundOn = world().find("SoundOn");
  SoundOff = world().find("SoundOff");
  show(world().store().getInt(keys::SE) == 0);
}

void SoundManager::show(bool on) {
  if (GameObject* g = SoundOn.get()) g->setActive(on);
  if (GameObject* g = SoundOff.get()) g->setActive(!on);
}

void SoundManager::onSoundOff() {
  // Pause first, while "SE" still lets the cue through.
  if (SoundController* sc = findSoundController(world())) sc->Pause();
  world().store().setInt(keys::SE, 1);
  show(false);
}

void SoundManager::onSoundOn() {
  // Saved before Play, which would be dropped while "SE" is still 1.
  world().store().setInt(keys::SE, 0);
  show(true);
  if (SoundController* sc = findSoundController(world())) sc->Play();
}

TV_COMPONENT(SoundManager) {
  t.field("SoundOn", &SoundManager::SoundOn);
  t.field("SoundOff", &SoundManager::SoundOff);
  t.method("onSoundOff", &SoundManager::onSoundOff);
  t.method("onSoundOn", &SoundManager::onSoundOn);
}

}  // namespace tv
