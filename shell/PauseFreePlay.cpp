/*
 * Freezes a free-skate scene behind a panel and offers three ways out: carry on, go home or reload
 * the scene. Awake does not reset the time scale, so each exit has to restore it itself.
 */
#include "shell/PauseFreePlay.h"

#include "platform/ui/Fade.h"
#include "shell/EditHomeManager.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

void PauseFreePlay::Awake() {
  SC = findSoundController(world());  // the menu works without sound
  PausePanel = world().find("PausePanel");
  if (GameObject* g = PausePanel.get()) g->setActive(false);
}

void PauseFreePlay::PauseNow() {
  world().time().timeScale = 0;
  if (GameObject* g = PausePanel.get()) g->setActive(true);
  // Stops the grind sound and pauses the idle ones; PauseUnlock does not start them again.
  cue(world(), SC, &SoundController::GrindOut);
  cue(world(), SC, &SoundController::IdleStop);
}

void PauseFreePlay::PauseUnlock() {
  world().time().timeScale = 1;
  if (GameObject* g = PausePanel.get()) g->setActive(false);
}

void PauseFreePlay::ToHome() {
  world().time().timeScale = 1;
  cue(world(), SC, &SoundController::OpenSomething);
  cue(world(), SC, &SoundController::StopStage);
  // Resumes source 0, the music, after the stage sounds have been stopped.
  cue(world(), SC, &SoundController::Restart);
  EditHomeManager::Count = 1;  // home owes an interstitial
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeQuick);
}

void PauseFreePlay::ToRestart() {
  world().time().timeScale = 1;
  cue(world(), SC, &SoundController::OpenSomething);
  // Loads the current scene by its own name, so one menu serves each free-skate scene.
  Fade::LoadScene(world(), world().sceneName(), scenes::kFadeQuick);
}

TV_COMPONENT(PauseFreePlay) {
  t.field("PausePanel", &PauseFreePlay::PausePanel);
  t.field("SC", &PauseFreePlay::SC);
  t.method("PauseNow", &PauseFreePlay::PauseNow);
  t.method("PauseUnlock", &PauseFreePlay::PauseUnlock);
  t.method("ToHome", &PauseFreePlay::ToHome);
  t.method("ToRestart", &PauseFreePlay::ToRestart);
}

}  // namespace tv
