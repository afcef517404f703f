/*
 * Plays the start cue, then fades to the home scene; without a sound controller only the cue is
 * left out.
 */
#include "shell/Title.h"

#include "platform/ui/Fade.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

void Title::Awake() {
  SC = findSoundController(world());
}

void Title::ToHome() {
  cue(world(), SC, &SoundController::StartButton);
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeQuick);
}

TV_COMPONENT(Title) {
  t.field("SC", &Title::SC);
  t.method("ToHome", &Title::ToHome);
}

}  // namespace tv
