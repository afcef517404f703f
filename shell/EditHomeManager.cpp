/*
 * Runs the edit screen's navigation: button methods play a sound, then load another scene or set
 * animator parameters that slide panels in and out. Awake collects the panels, animators and sound
 * controller by name, and the button methods work on those stored references. The static `Count`
 * outlives the scene, which is how HomeManager learns on its next Awake that an edit screen was
 * opened. `isMission::how` decides where the ways back lead.
 */
#include "shell/EditHomeManager.h"

#include "economy/CoinController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Registry.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Fade.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"
#include "shell/isMission.h"

namespace tv {
namespace {

// Null means either that no object has this name or that it carries no Animator; setBool accepts
// both.
Animator* animatorOn(World& w, const char* name) {
  GameObject* g = w.find(name);
  return g ? g->getComponent<Animator>() : nullptr;
}

// Works through a stored handle because a hidden panel can no longer be found by name; an empty
// handle is skipped.
void show(ObjectHandle& panel, bool visible) {
  if (GameObject* g = panel.get()) g->setActive(visible);
}

}  // namespace

void EditHomeManager::Awake() {
  World& w = world();
  // Every lookup may fail (a hidden panel cannot be found by name); a failed one keeps
  // what the scene gave.
  if (GameObject* g = w.find("GetPanel")) TrickGetPanel = g;
  if (GameObject* g = w.find("SetPanel")) TrickSetPanel = g;
  SC = findSoundController(w);
  if (GameObject* g = w.find("CoinManager"))
    if (auto* coins = g->getComponent<CoinController>()) coins->CoinCounter();
  // These five are assigned whatever the lookup gives, without the test used for the two panels
  // above.
  EditHome = animatorOn(w, "EditHome");
  EditBoard = animatorOn(w, "EditBoard");
  EditSkater = animatorOn(w, "EditSkater");
  EditTricks = animatorOn(w, "EditTricks");
  SetTricks = animatorOn(w, "SetPanel");
}

// An empty reference is skipped, so a missing animator costs the slide but not the sound or the
// rest of the button's work.
void EditHomeManager::setBool(Ref<Animator>& animator, const char* parameter, bool value) {
  if (Animator* a = animator.get()) a->SetBool(parameter, value);
}

// Any non-zero `isMission::how` leads back to the mission scene. HomeManager sets it to 0 on
// waking, so a player coming straight from home goes back there.
void EditHomeManager::GoHome() {
  cue(world(), SC, &SoundController::CloseSomething);
  Fade::LoadScene(world(), isMission::how != 0 ? scenes::Mission : scenes::Home,
                  scenes::kFadeQuick);
}

// Goes home whatever `isMission::how` says.
void EditHomeManager::GoHomex() {
  cue(world(), SC, &SoundController::CloseSomething);
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeQuick);
}

void EditHomeManager::GoHomexy() {
  cue(world(), SC, &SoundController::CloseSomething);
  // With a non-zero `isMission::how` only the sound plays here and no scene is loaded.
  if (isMission::how == 0) Fade::LoadScene(world(), scenes::Home, scenes::kFadeQuick);
}

void EditHomeManager::GoRoulette() {
  cue(world(), SC, &SoundController::OpenSomething);
  Fade::LoadScene(world(), scenes::FreeCoins, scenes::kFadeQuick);
  world().analytics().logEvent("ToFreeCoins");
}

void EditHomeManager::GoBoard() {
  cue(world(), SC, &SoundController::OpenSomething);
  // Set to 1, not added to, so visits to several edit screens still owe a single ad.
  Count = 1;
  setBool(EditHome, "isEditHomeOut", true);
  setBool(EditBoard, "isEditBoardIn", true);
  world().analytics().logEvent("ToEditBoard");
}

void EditHomeManager::GoSkater() {
  cue(world(), SC, &SoundController::OpenSomething);
  Count = 1;
  setBool(EditHome, "isEditHomeOut", true);
  setBool(EditSkater, "isEditSkater", true);
  world().analytics().logEvent("ToEditSkater");
}

void EditHomeManager::GoTricks() {
  cue(world(), SC, &SoundController::OpenSomething);
  Count = 1;
  setBool(EditHome, "isEditHomeOut", true);
  // The tricks animator uses the same parameter name as the board animator. GoEditHome clears it
  // under that name on both, so a rename has to cover both methods.
  setBool(EditTricks, "isEditBoardIn", true);
  world().analytics().logEvent("ToEditTricks");
}

// Clears all the slides without asking which screen was open, since setting false on a closed one
// changes nothing. `Count` is left alone, so the ad stays owed.
void EditHomeManager::GoEditHome() {
  cue(world(), SC, &SoundController::CloseSomething);
  setBool(EditHome, "isEditHomeOut", false);
  setBool(EditBoard, "isEditBoardIn", false);
  setBool(EditSkater, "isEditSkater", false);
  setBool(EditTricks, "isEditBoardIn", false);
}

// The set and get panels exclude each other: showing one hides the other. `isLeftOut` belongs to
// this pair of methods and is cleared by BackToTricks.
void EditHomeManager::GoSetTricks() {
  cue(world(), SC, &SoundController::OpenSomething);
  show(TrickSetPanel, true);
  show(TrickGetPanel, false);
  setBool(EditTricks, "isLeftOut", true);
}

void EditHomeManager::BackToTricks() {
  cue(world(), SC, &SoundController::CloseSomething);
  show(TrickSetPanel, false);
  show(TrickGetPanel, false);
  setBool(EditTricks, "isLeftOut", false);
}

// The mirror of GoSetTricks, sliding the other way with `isRightOut`. Each way back clears only
// its own parameter, so the pairs must not be mixed.
void EditHomeManager::GoGetTricks() {
  cue(world(), SC, &SoundController::OpenSomething);
  show(TrickGetPanel, true);
  show(TrickSetPanel, false);
  setBool(EditTricks, "isRightOut", true);
}

void EditHomeManager::BackToTricksGet() {
  cue(world(), SC, &SoundController::CloseSomething);
  show(TrickGetPanel, false);
  show(TrickSetPanel, false);
  setBool(EditTricks, "isRightOut", false);
}

void EditHomeManager::ShowSkinAds() {
  // The placement is a kept ads object: reach it by name so the shell needs no ads code.
  GameObject* g = world().find("SkinEditReward");
  // Object, component and method are each looked up only if the one before was found, so the
  // single test on `showAd` covers all three failures.
  Component* placement = g ? g->getComponent("SkinAdsReward") : nullptr;
  const MethodInfo* showAd = placement ? placement->type().method("ShowRewardedAd") : nullptr;
  if (!showAd) {
    world().log().info("edit: no SkinAdsReward on \"SkinEditReward\"; no ad to show");
    return;
  }
  showAd->call(*placement, 0);
}

// The strings are the names a lookup by name must match, as ShowSkinAds does with another
// component's method, so renaming one breaks its callers without a compile error.
TV_COMPONENT(EditHomeManager) {
  t.field("EditHome", &EditHomeManager::EditHome);
  t.field("EditBoard", &EditHomeManager::EditBoard);
  t.field("EditSkater", &EditHomeManager::EditSkater);
  t.field("EditTricks", &EditHomeManager::EditTricks);
  t.field("SetTricks", &EditHomeManager::SetTricks);
  t.field("TrickGetPanel", &EditHomeManager::TrickGetPanel);
  t.field("TrickSetPanel", &EditHomeManager::TrickSetPanel);
  t.field("AddCoinPanel", &EditHomeManager::AddCoinPanel);
  t.field("SC", &EditHomeManager::SC);
  t.method("GoHome", &EditHomeManager::GoHome);
  t.method("GoHomex", &EditHomeManager::GoHomex);
  t.method("GoHomexy", &EditHomeManager::GoHomexy);
  t.method("GoRoulette", &EditHomeManager::GoRoulette);
  t.method("GoBoard", &EditHomeManager::GoBoard);
  t.method("GoSkater", &EditHomeManager::GoSkater);
  t.method("GoTricks", &EditHomeManager::GoTricks);
  t.method("GoEditHome", &EditHomeManager::GoEditHome);
  t.method("GoSetTricks", &EditHomeManager::GoSetTricks);
  t.method("BackToTricks", &EditHomeManager::BackToTricks);
  t.method("GoGetTricks", &EditHomeManager::GoGetTricks);
  t.method("BackToTricksGet", &EditHomeManager::BackToTricksGet);
  t.method("ShowSkinAds", &EditHomeManager::ShowSkinAds);
}

}  // namespace tv
