/*
 * Handles arrival at the home screen and the buttons that lead away from it. Awake settles what
 * earlier screens left in static state, namely the mission flag and the owed ad, and collects the
 * objects that the buttons use later. Plain menu buttons share go, while free play and battle also
 * switch from menu to stage music. First-time players are told apart by a flag in the store.
 */
#include "shell/HomeManager.h"

#include "economy/CoinController.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "shell/EditHomeManager.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"
#include "shell/isMission.h"

namespace tv {

void HomeManager::Awake() {
  isMission::how = 0;
  SC = findSoundController(world());
  if (GameObject* g = world().find("EditBackInste")) EI = g->getComponent("EditInste");
  // Found while still active and only then hidden, because a hidden object cannot be found by
  // name. The kept handle lets OpenCS show it again.
  CSPanel = world().find("CSPanel");
  if (GameObject* panel = CSPanel.get()) panel->setActive(false);
  if (EditHomeManager::Count == 1) {
    // Needs `EI`, so it must come after the lookup above.
    showOwedInterstitial();
    // Cleared whether or not an ad could be shown, so a debt is never carried to a later visit.
    EditHomeManager::Count = 0;
  }
  if (GameObject* g = world().find("CoinManager"))
    if (auto* coins = g->getComponent<CoinController>()) coins->CoinCounter();
}

void HomeManager::showOwedInterstitial() {
  Component* placement = EI.get();
  if (!placement) {
    world().log().info("home: no edit interstitial placement; the owed ad is dropped");
    return;
  }
  // The method is found by name at run time; a placement without it is passed over silently.
  if (const MethodInfo* show = placement->type().method("ShowInterstitial"))
    show->call(*placement, 0);
}

// The common way out to another menu scene. The menu music is not touched, so scenes that need
// stage music do not come through here.
void HomeManager::go(const std::string& scene, const char* event) {
  cue(world(), SC, &SoundController::OpenSomething);
  world().analytics().logEvent(event);
  Fade::LoadScene(world(), scene, scenes::kFadeQuick);
}

void HomeManager::FreePlay() {
  Store& store = world().store();
  // Any value but 1 counts as a first visit, which skips stage selection and goes straight into
  // the opening course.
  if (store.getInt(keys::Tuto) == 1) {
    cue(world(), SC, &SoundController::OpenSomething);
    Fade::LoadScene(world(), scenes::StageSelect, scenes::kFadeQuick);
    world().analytics().logEvent("ToStageSalect");
    return;
  }
  world().analytics().logEvent("GoFreePlayFirst5");
  Fade::LoadScene(world(), scenes::FreePlayOpenTest, scenes::kFadeQuick);
  cue(world(), SC, &SoundController::Pause);
  cue(world(), SC, &SoundController::Stage1);
  // Stored as soon as the first course is requested, not when it is finished, so leaving it early
  // still leads to stage selection next time.
  store.setInt(keys::Tuto, 1);
}

void HomeManager::ToBattle() {
  // Pauses the menu music before starting the stage music; BackHome::LeaveMode reverses this on
  // the way out.
  cue(world(), SC, &SoundController::Pause);
  cue(world(), SC, &SoundController::Stage1);
  world().analytics().logEvent("GoBattle");
  Fade::LoadScene(world(), scenes::Battle, scenes::kFadeQuick);
}

void HomeManager::ToEdit() {
  go(scenes::Edit, "ToEdit");
}
void HomeManager::ToMissionSelect() {
  go(scenes::MissionSelect, "ToMissionSalect");
}
void HomeManager::ToFreeCoins() {
  go(scenes::FreeCoins, "ToFreeCoins");
}
void HomeManager::ToSettings() {
  go(scenes::Settings, "ToSettings");
}

void HomeManager::OpenCS() {
  cue(world(), SC, &SoundController::OpenSomething);
  if (GameObject* panel = CSPanel.get()) panel->setActive(true);
}

void HomeManager::CloseCS() {
  cue(world(), SC, &SoundController::CloseSomething);
  if (GameObject* panel = CSPanel.get()) panel->setActive(false);
}

TV_COMPONENT(HomeManager) {
  t.field("SC", &HomeManager::SC);
  t.field("CSPanel", &HomeManager::CSPanel);
  t.method("FreePlay", &HomeManager::FreePlay);
  t.method("ToBattle", &HomeManager::ToBattle);
  t.method("ToEdit", &HomeManager::ToEdit);
  t.method("ToMissionSelect", &HomeManager::ToMissionSelect);
  t.method("ToFreeCoins", &HomeManager::ToFreeCoins);
  t.method("ToSettings", &HomeManager::ToSettings);
  t.method("OpenCS", &HomeManager::OpenCS);
  t.method("CloseCS", &HomeManager::CloseCS);
}

}  // namespace tv
