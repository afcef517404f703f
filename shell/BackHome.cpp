/*
 * Returns to the home scene with a closing sound, changing the music first when a mode is left.
 * Both exits use the sound controller found on waking.
 */
#include "shell/BackHome.h"

#include "platform/ui/Fade.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

void BackHome::Awake() {
  SC = findSoundController(world());
}

void BackHome::ToHome() {
  cue(world(), SC, &SoundController::CloseSomething);
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeQuick);
}

void BackHome::LeaveMode() {
  cue(world(), SC, &SoundController::CloseSomething);
  // Order matters: the stage music is stopped before the menu music is started again.
  cue(world(), SC, &SoundController::StopStage);
  cue(world(), SC, &SoundController::Restart);
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeQuick);
}

TV_COMPONENT(BackHome) {
  t.method("ToHome", &BackHome::ToHome);
  t.method("LeaveMode", &BackHome::LeaveMode);
}

}  // namespace tv
