/*
 * Tracks the centred card of a snapping list and acts on it. PanelChange copies the list's index
 * into paneln and writes the counter; GoFreePlay uses paneln as an index into kParks, which holds
 * the scene, event and music of each park.
 */
#include "modes/FreePlayManager.h"

#include <string>

#include "platform/services/Analytics.h"
#include "platform/ui/Fade.h"
#include "platform/ui/SnapScrollList.h"
#include "platform/ui/Text.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

namespace {

struct Park {
  const char* event;
  // Held by pointer, so the name is read when the park is opened and not during static setup, when
  // a string from another file may not be built yet.
  const std::string* scene;
  void (SoundController::*music)();
};

// The order is the card order: paneln 0 opens the first entry.
const Park kParks[] = {
    {"GoFreePlay5", &scenes::FreePlayOpenTest, &SoundController::Stage1},
    {"GoFreePlay4", &scenes::FreePlay4, &SoundController::Stage2},
    {"GoFreePlay3", &scenes::FreePlay3, &SoundController::Stage3},
};

}  // namespace

void FreePlayManager::Awake() {
  if (SnapScrollList* list = Simple.get()) {
    list->startIndex = 0;
    list->jumpTo(0);
  }
  // Matches the jump above, so play pressed before any panel change opens the first park.
  paneln = 0;
  SC = findSoundController(world());
}

void FreePlayManager::PanelChange() {
  if (SnapScrollList* list = Simple.get()) paneln = list->selectedIndex();
  // paneln counts from 0 and the label from 1: index 2 reads "3/5".
  if (Text* t = stageNum.get())
    t->text = std::to_string(paneln + 1) + "/" + std::to_string(kPanels);
}

void FreePlayManager::GoFreePlay() {
  cue(world(), SC, &SoundController::OpenSomething);
  cue(world(), SC, &SoundController::Pause);
  if (paneln < 0 || paneln >= static_cast<int>(std::size(kParks))) return;  // no park yet
  const Park& park = kParks[paneln];
  world().analytics().logEvent(park.event);
  Fade::LoadScene(world(), *park.scene, scenes::kFadeQuick);
  cue(world(), SC, park.music);
}

void FreePlayManager::GoGarage() {
  cue(world(), SC, &SoundController::OpenSomething);
  Fade::LoadScene(world(), scenes::Garage, scenes::kFadeQuick);
  cue(world(), SC, &SoundController::Stage1);
}

void FreePlayManager::GoHome() {
  cue(world(), SC, &SoundController::CloseSomething);
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeQuick);
}

TV_COMPONENT(FreePlayManager) {
  t.field("Simple", &FreePlayManager::Simple);
  t.field("paneln", &FreePlayManager::paneln);
  t.field("stageNum", &FreePlayManager::stageNum);
  t.method("GoHome", &FreePlayManager::GoHome);
  t.method("PanelChange", &FreePlayManager::PanelChange);
  t.method("GoFreePlay", &FreePlayManager::GoFreePlay);
  t.method("GoGarage", &FreePlayManager::GoGarage);
}

}  // namespace tv
