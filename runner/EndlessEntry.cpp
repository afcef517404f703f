#include "runner/EndlessEntry.h"

#include "platform/engine/World.h"
#include "platform/ui/Fade.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

void EndlessEntry::ToEndless() {
  Ref<SoundController> sc;
  // The menu music stops as it does for a stage; the endless manager starts the ride's.
  cue(world(), sc, &SoundController::Pause);
  cue(world(), sc, &SoundController::StartSomething);
  Fade::LoadScene(world(), scenes::Inifinite, scenes::kFadeStage);
}

TV_COMPONENT(EndlessEntry) {
  t.method("ToEndless", &EndlessEntry::ToEndless);
}

}  // namespace tv
