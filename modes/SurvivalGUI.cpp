/*
 * Referees a survival run from set-up to the result panels. Awake looks up the HUD and panels,
 * picks the offers and reads the goal if the layout is already there; otherwise FixedUpdate does
 * so on a later step. After StartMission, each step counts items and passes to judge until Fin is
 * 1. The referee functions are handed this object, so its public members are the state they share.
 * The remaining methods swap result panels or load a scene.
 */
#include "modes/SurvivalGUI.h"

#include "modes/MissionController.h"
#include "modes/MissionShow.h"
#include "modes/RefereeKit.h"
#include "modes/TargetScore.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"
#include "skater/ControllLast.h"
#include "world/RotateTime.h"

namespace tv {

using referee::componentOn;
using referee::show;

void SurvivalGUI::Awake() {
  World& w = world();
  w.releaseUnusedAssets();
  SC = findSoundController(w);
  MissionNum = 0;
  BonusNum = 0;
  // Look-ups by name pass over inactive objects, so the images and panels must be found before
  // show() hides them.
  BonImage1 = w.find("BonusImage1");
  BonImage2 = w.find("BonusImage2");
  BonImage3 = w.find("BonusImage3");
  RatePanel = w.find("ReviewPanel");
  TermPanel = w.find("TermPanel");
  BonText = componentOn<Text>(w, "BonText");
  show(RatePanel, false);
  for (ObjectHandle* image : {&BonImage1, &BonImage2, &BonImage3}) show(*image, false);
  falCount = 0;
  // Runs after MissionNum and BonusNum are zeroed and BonText is found, as it may set all three.
  chooseOffers();
  // Fetched by class name as plain components; without the object the reference stays empty.
  if (GameObject* g = w.find("MissionInste")) MI = g->getComponent("MissionInste");
  if (GameObject* g = w.find("ReloadInste")) RI = g->getComponent("ReloadInstex");
  SucPanel = w.find("SucPanel");
  FalPanel = w.find("FalPanel");
  BonPanel = w.find("BonusPanel");
  show(SucPanel, false);
  show(FalPanel, false);
  show(BonPanel, false);
  referee::findHud(w, *this);
  if (GameObject* layout = w.findWithTag("Mission")) setUpLayout(*layout);
}

void SurvivalGUI::chooseOffers() {
  Store& store = world().store();
  // A replay offers nothing.
  if (store.getInt(keys::SorM) != 0) return;
  const int sow = store.getInt(keys::Sow);
  MissionNum = 1;
  // The stored number counts from 0, so 2, 8 and 12 are the third, ninth and thirteenth stages.
  RateNum = sow == 2 || sow == 8 || sow == 12 ? 1 : 0;
  const bool ja = world().device().isJapanese();
  const char* caption = nullptr;
  // The board is offered only while its stored value is 0, so a player who already has a nonzero
  // entry gets no bonus on this stage.
  if (sow == 5 && store.getInt(keys::numbered(keys::BoardStem, 2)) == 0) {
    BonusNum = 2;
    caption = ja ? "新しいボードをゲット!" : "GET NEW BOARD!";
  } else if (sow == 7) {
    BonusNum = 3;
    caption = ja ? "1000コインをゲット!" : "GET 1000 COINS!";
  }
  if (caption)
    if (Text* t = BonText.get()) t->text = caption;
}

void SurvivalGUI::setUpLayout(GameObject& layout) {
  const TargetScore* ts = referee::readGoal(world(), *this, layout, "survival");
  if (!ts) return;
  // Kept apart from the Target text; judge compares the item count with this number.
  targetValue_ = ts->Target;
  referee::settleHud(*this);
}

void SurvivalGUI::StartMission() {
  // Set ahead of the FadeCheck test, so the run starts even if the fade was begun already; the
  // test keeps the fade from being triggered twice.
  isStart = true;
  if (FadeCheck != 0) return;
  if (Animator* a = MissionAnim.get()) a->SetBool("isFadeOut", true);
  FadeCheck = 1;
}

void SurvivalGUI::FixedUpdate() {
  // While no Stage is held, each step looks again for the tagged layout, and without one nothing
  // is counted or judged.
  if (!Stage) {
    GameObject* layout = world().findWithTag("Mission");
    if (!layout) return;
    setUpLayout(*layout);
  }
  referee::rider(world(), Last);
  if (!isStart) {
    // Before the start only this clock moves, by 0.05 a step, so 20 steps make 1.
    startTime += kBeforeStartPerStep;
    return;
  }
  // Advances by a fixed 0.01225 for each step, not by measured time: 100 steps add 1.225.
  fakeTime += kSecondsPerStep;
  // A layout of another mission type still advances the clock but is neither counted nor judged.
  if (MissionType != kSurvivalType) return;
  referee::countItem(*this);
  // Once the run has ended nothing is judged again: a robot shot after a failure does not
  // turn it into a clear, and a hazard's hit freezes the countdown.
  if (Fin == 1) return;
  judge();
}

void SurvivalGUI::judge() {
  // The count is tested before the countdown is touched, so reaching the target on what would be
  // the last step is a clear. With a target of 10, a count of 9 runs the countdown and 10 goes on
  // to the reward.
  if (ItemNumCheck < targetValue_) {
    referee::countdown(world(), *this);
    return;
  }
  referee::clearStep(*this);
  Store& store = world().store();
  world().analytics().logEvent("ClearSurvival" + std::to_string(store.getInt(keys::Sow)));
  ObjectHandle* images[] = {&BonImage1, &BonImage2, &BonImage3};
  // A replay passes its own key, so the two kinds of clear are not rewarded against the same
  // stored number.
  referee::rewardClear(world(), *this, images,
                       store.getInt(keys::SorM) != 0 ? keys::SSNow : keys::Sow);
}

void SurvivalGUI::FalMissionEx() {
  // Ends the run at once, without going through judge or the countdown.
  referee::failNow(world(), *this);
}

void SurvivalGUI::NextMission() {
  cue(world(), SC, &SoundController::StartStage);
  world().releaseUnusedAssets();
  Fade::LoadScene(world(), scenes::Mission, scenes::kFadeQuick);
}

void SurvivalGUI::RetryMission() {
  cue(world(), SC, &SoundController::StartStage);
  world().releaseUnusedAssets();
  // Called before the scene change, while RI still refers to an object of this scene.
  referee::stepReload(world(), RI);
  Fade::LoadScene(world(), scenes::Survival, scenes::kFadeQuick);
}

void SurvivalGUI::SucMissionx() {
  // Closes the bonus panel in favour of the success panel; the rate methods do the same from the
  // review panel.
  show(BonPanel, false);
  show(SucPanel, true);
}

void SurvivalGUI::SucMissionRate() {
  show(RatePanel, false);
  show(SucPanel, true);
}

void SurvivalGUI::RateYes() {
  // The request goes out first, then the panels change without waiting for any result.
  RequestReview();
  show(RatePanel, false);
  show(SucPanel, true);
  world().analytics().logEvent("Like");
}

void SurvivalGUI::RateNo() {
  show(RatePanel, false);
  show(SucPanel, true);
  world().analytics().logEvent("NotLike");
}

void SurvivalGUI::RequestReview() {
  MissionShow::call(world(), "Review", "GoogleReview", "RequestReview");
}

// MI, RI and targetValue_ are not registered: they are filled only by the look-ups and the layout
// read at run time.
TV_COMPONENT(SurvivalGUI) {
  t.field("MissionAnim", &SurvivalGUI::MissionAnim);
  t.field("CircleAnim", &SurvivalGUI::CircleAnim);
  t.field("FadeCheck", &SurvivalGUI::FadeCheck);
  t.field("Seconds", &SurvivalGUI::Seconds);
  t.field("Times", &SurvivalGUI::Times);
  t.field("Target", &SurvivalGUI::Target);
  t.field("Term", &SurvivalGUI::Term);
  t.field("Score", &SurvivalGUI::Score);
  t.field("BonText", &SurvivalGUI::BonText);
  t.field("Circle1", &SurvivalGUI::Circle1);
  t.field("Circle2", &SurvivalGUI::Circle2);
  t.field("Stage", &SurvivalGUI::Stage);
  t.field("Last", &SurvivalGUI::Last);
  t.field("SucPanel", &SurvivalGUI::SucPanel);
  t.field("FalPanel", &SurvivalGUI::FalPanel);
  t.field("BonPanel", &SurvivalGUI::BonPanel);
  t.field("MC", &SurvivalGUI::MC);
  t.field("RT1", &SurvivalGUI::RT1);
  t.field("RT2", &SurvivalGUI::RT2);
  t.field("Yoin", &SurvivalGUI::Yoin);
  t.field("MissionType", &SurvivalGUI::MissionType);
  t.field("ItemNum", &SurvivalGUI::ItemNum);
  t.field("ItemNumCheck", &SurvivalGUI::ItemNumCheck);
  t.field("SucCount", &SurvivalGUI::SucCount);
  t.field("fsCount", &SurvivalGUI::fsCount);
  t.field("BestScore", &SurvivalGUI::BestScore);
  t.field("Fin", &SurvivalGUI::Fin);
  t.field("MissionNum", &SurvivalGUI::MissionNum);
  t.field("RateNum", &SurvivalGUI::RateNum);
  t.field("BonusNum", &SurvivalGUI::BonusNum);
  t.field("startTime", &SurvivalGUI::startTime);
  t.field("fakeTime", &SurvivalGUI::fakeTime);
  t.field("BonImage1", &SurvivalGUI::BonImage1);
  t.field("BonImage2", &SurvivalGUI::BonImage2);
  t.field("BonImage3", &SurvivalGUI::BonImage3);
  t.field("RatePanel", &SurvivalGUI::RatePanel);
  t.field("TermPanel", &SurvivalGUI::TermPanel);
  t.field("mr", &SurvivalGUI::mr);
  t.field("isStart", &SurvivalGUI::isStart);
  t.field("SC", &SurvivalGUI::SC);
  t.field("falCount", &SurvivalGUI::falCount);
  t.method("StartMission", &SurvivalGUI::StartMission);
  t.method("NextMission", &SurvivalGUI::NextMission);
  t.method("RetryMission", &SurvivalGUI::RetryMission);
  t.method("SucMissionx", &SurvivalGUI::SucMissionx);
  t.method("SucMissionRate", &SurvivalGUI::SucMissionRate);
  t.method("RateYes", &SurvivalGUI::RateYes);
  t.method("RateNo", &SurvivalGUI::RateNo);
  t.method("RequestReview", &SurvivalGUI::RequestReview);
  t.method("FalMissionEx", &SurvivalGUI::FalMissionEx);
}

}  // namespace tv
