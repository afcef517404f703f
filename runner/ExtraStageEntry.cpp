/*
 * Starts an extra stage as a replay by writing the stage number to the store, switching the sound
 * and fading to the scene.
 */
#include "runner/ExtraStageEntry.h"

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

std::string ExtraStageEntry::sceneOf(int which) {
  switch (which) {
    case 1:
      return "StageX";
    case 2:
      return "StageV";
    default:
      return {};
  }
}

void ExtraStageEntry::ToExtra(int which) {
  World& w = world();
  const std::string scene = sceneOf(which);
  // Checked before the store is touched, so an unknown number leaves the present stage selection
  // alone.
  if (scene.empty()) {
    w.log().error("no extra stage " + std::to_string(which) + "; staying here");
    return;
  }
  Store& store = w.store();
  store.setInt(keys::PorM, 1);
  // Button 1 gives 101 and button 2 gives 102.
  store.setInt(keys::Mission, kFirst + which - 1);
  Ref<SoundController> sc;
  cue(w, sc, &SoundController::Pause);
  cue(w, sc, &SoundController::StartSomething);
  Fade::LoadScene(w, scene, scenes::kFadeStage);
}

TV_COMPONENT(ExtraStageEntry) {
  t.method("ToExtra", &ExtraStageEntry::ToExtra);
}

}  // namespace tv
