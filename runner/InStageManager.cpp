/*
 * Cues the stage sound on creation and handles the restart and home actions, each of which ends in
 * a faded scene load. All cues go through the shared sound_ reference.
 */
#include "runner/InStageManager.h"

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

void InStageManager::Awake() {
  cue(world(), sound_, &SoundController::StartStage);
}

void InStageManager::ToRestart() {
  // The count is stored before the load and picks the fade: a stored 0 becomes 1 and gets
  // kFadeInstant, a stored 1 becomes 2 and gets kFadeStage.
  Store& store = world().store();
  const int reload = store.getInt(keys::Reload) + 1;
  store.setInt(keys::Reload, reload);
  world().releaseUnusedAssets();
  cue(world(), sound_, &SoundController::StartSomething);
  Fade::LoadScene(world(), scenes::Inifinite,
                  reload == 1 ? scenes::kFadeInstant : scenes::kFadeStage);
}

// Unlike ToRestart, this leaves the Reload count as it was.
void InStageManager::ToHome() {
  cue(world(), sound_, &SoundController::StartSomething);
  cue(world(), sound_, &SoundController::StopStage);
  cue(world(), sound_, &SoundController::Play);
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeStage);
}

TV_COMPONENT(InStageManager) {
  t.field("now", &InStageManager::now);
  t.field("pm", &InStageManager::pm);
  t.field("Stage", &InStageManager::Stage);
  t.field("Area", &InStageManager::Area);
  t.field("Road", &InStageManager::Road);
  t.field("sky1", &InStageManager::sky1);
  t.field("sky1x", &InStageManager::sky1x);
  t.field("sky2", &InStageManager::sky2);
  t.field("sky3", &InStageManager::sky3);
  t.field("Plane", &InStageManager::Plane);
  t.field("Rewa", &InStageManager::Rewa);
  t.field("TermText", &InStageManager::TermText);
  // Methods are bound by string, so a lookup by name depends on this spelling.
  t.method("ToRestart", &InStageManager::ToRestart);
  t.method("ToHome", &InStageManager::ToHome);
}

}  // namespace tv
