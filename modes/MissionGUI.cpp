/*
 * Referees one mission. Awake hides the panels and picks the offers, setUpLayout reads the goal
 * from the layout, and FixedUpdate measures progress and hands it with the target to judge, which
 * runs either the countdown or the clear sequence. The clock, counters and panels sit in fields
 * that the referee helpers work on through *this. The layout may turn up after Awake, so
 * FixedUpdate looks for it while Stage is unset. The button handlers then lead from the result,
 * bonus and rating panels to the next scene.
 */
#include "modes/MissionGUI.h"

#include <cmath>

#include "economy/Wallet.h"
#include "liveops/GoogleReview.h"
#include "liveops/RemoteConfig.h"
#include "modes/MissionController.h"
#include "modes/MissionShow.h"
#include "modes/RefereeKit.h"
#include "modes/TargetScore.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "platform/services/ReviewService.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"
#include "shell/isMission.h"
#include "skater/ControllLast.h"
#include "world/RotateTime.h"

namespace tv {

using referee::componentOn;
using referee::show;

namespace {

// A missing holder, or one not started yet, reads as the switch's default.
int shootingRemote(World& world) {
  const RemoteConfig* rc = componentOn<RemoteConfig>(world, "RemoteConfig");
  return rc && rc->ShootingRemote != 0 ? rc->ShootingRemote : 1;
}

}  // namespace

void MissionGUI::Awake() {
  world().releaseUnusedAssets();
  buffer = 0;
  Store& store = world().store();
  if (store.getInt(keys::Tuto) != 1) store.setInt(keys::Tuto, 1);
  SC = findSoundController(world());
  MissionNum = 0;
  BonusNum = 0;
  BonImage1 = world().find("BonusImage1");
  BonImage2 = world().find("BonusImage2");
  BonImage3 = world().find("BonusImage3");
  BonImage4 = world().find("BonusImage4");
  RatePanel = world().find("ReviewPanel");
  TermPanel = world().find("TermPanel");
  BonText = componentOn<Text>(world(), "BonText");
  show(RatePanel, false);
  for (ObjectHandle* image : {&BonImage1, &BonImage2, &BonImage3, &BonImage4}) show(*image, false);
  falCount = 0;
  // Has to follow the lookup of BonText and the reset of BonusNum, as it writes a caption to the
  // one and a choice to the other.
  chooseOffers();
  if (GameObject* g = world().find("MissionInste")) MI = g->getComponent("MissionInste");
  if (GameObject* g = world().find("ReloadInste")) RI = g->getComponent("ReloadInstex");
  SucPanel = world().find("SucPanel");
  FalPanel = world().find("FalPanel");
  BonPanel = world().find("BonusPanel");
  show(SucPanel, false);
  show(FalPanel, false);
  show(BonPanel, false);
  referee::findHud(world(), *this);
  if (GameObject* layout = world().findWithTag("Mission")) setUpLayout(*layout);
}

// A replayed mission returns early with just MissionNum and RateNum chosen; the survival flag, the
// bonus and its caption belong to first plays.
void MissionGUI::chooseOffers() {
  Store& store = world().store();
  if (store.getInt(keys::PorM) != 0) {
    const int s = store.getInt(keys::SNow);
    // SNow 3, 6 and 9 give 1. The zero test is needed because 0 % 3 is also 0.
    MissionNum = s != 0 && s % 3 == 0 ? 1 : 0;
    RateNum = s == 2 || s == 8 || s == 12 ? 1 : 0;
    return;
  }
  const int n = store.getInt(keys::Now);
  // On a first play 3 is left out too, so 6, 9 and 12 give 1; at 3 the skin bonus below may apply.
  MissionNum = n % 3 == 0 && n != 0 && n != 3 ? 1 : 0;
  RateNum = n == 2 || n == 7 || n == 12 ? 1 : 0;
  // NextMission reads isSurvive to choose between Survival and Mission. Other mission numbers
  // leave it as it was.
  if (n == 2 || n == 4) isSurvive = shootingRemote(world()) == 1 ? 1 : 0;
  const bool ja = world().device().isJapanese();
  const char* skater = ja ? "新しいスケーターをゲット!" : "GET NEW SKATER!";
  const char* board = ja ? "新しいボードをゲット!" : "GET NEW BOARD!";
  const char* coins = ja ? "1000コインをゲット!" : "GET 1000 COINS!";
  const char* caption = nullptr;
  // A skin or board is offered only while its key reads 0; if it is owned, BonusNum stays 0 and
  // the caption is not touched. The coins at mission 8 have no such test.
  if (n == 1 && store.getInt(keys::numbered(keys::SkinStem, 2)) == 0) {
    BonusNum = 1;
    caption = skater;
  } else if (n == 3 && store.getInt(keys::numbered(keys::SkinStem, 4)) == 0) {
    BonusNum = 4;
    caption = skater;
  } else if (n == 5 && store.getInt(keys::numbered(keys::BoardStem, 2)) == 0) {
    BonusNum = 2;
    caption = board;
  } else if (n == 8) {
    BonusNum = 3;
    caption = coins;
  }
  if (caption)
    if (Text* t = BonText.get()) t->text = caption;
}

void MissionGUI::setUpLayout(GameObject& layout) {
  const TargetScore* ts = referee::readGoal(world(), *this, layout, "mission");
  // Without a goal the target and the rest of the setup are left alone.
  if (!ts) return;
  targetValue_ = ts->Target;
  // This is the mission number, not the layout: mission 4 counts as 4 here even when
  // MissionController has loaded layout 55 for it.
  if (missionInPlay() == 4) {
    mr = MissionController::missionRemote(world());
    // RemoteConfig accepts only 1 or 2 from a fetch, so 2 is the case in which layoutOf picks 55;
    // the rider is then moved to that layout's start.
    if (mr == 2)
      if (GameObject* rider = world().find("FreePlayer(Clone)")) {
        // The body carries the rider; moving only the transform would be undone by physics.
        if (auto* body = rider->getComponent<Rigidbody>())
          body->setPosition(Vec3(0, 60, 50));
        else
          rider->transform().setPosition(Vec3(0, 60, 50));
      }
  }
  referee::settleHud(*this);
}

// Chooses between SNow and Now as MissionController::Awake does. The two must agree, or the
// special case for mission 4 would be applied to a different stage than the one loaded.
int MissionGUI::missionInPlay() const {
  Store& store = world().store();
  return store.getInt(keys::PorM) != 0 ? store.getInt(keys::SNow) : store.getInt(keys::Now);
}

void MissionGUI::StartMission() {
  isStart = true;
  // A second call sets isStart again but triggers no second fade.
  if (FadeCheck != 0) return;
  if (Animator* a = MissionAnim.get()) a->SetBool("isFadeOut", true);
  FadeCheck = 1;
}

void MissionGUI::FixedUpdate() {
  // buffer is 0 when idle. RateYes sets it to 1, each step adds one, and passing kRateDelaySteps
  // shows the success panel and returns it to 0. This stands before the early returns so that the
  // delay runs on without a stage or a started mission.
  if (buffer > 0) {
    ++buffer;
    if (buffer > kRateDelaySteps) {
      show(SucPanel, true);
      buffer = 0;
    }
  }
  if (!Stage) {
    GameObject* layout = world().findWithTag("Mission");
    // With no layout yet, neither time counter moves and nothing is judged.
    if (!layout) return;
    setUpLayout(*layout);
  }
  referee::rider(world(), Last);
  if (!isStart) {
    // Waiting is counted in startTime and play in fakeTime, each by a fixed amount per step, so
    // time spent before the start is not added to play time.
    startTime += kBeforeStartPerStep;
    return;
  }
  fakeTime += kMissionSecondsPerStep;
  int value = 0;
  // A MissionType outside 0 to 3 gives no value, so judge is skipped, although fakeTime has
  // already advanced.
  if (!progress(value)) return;
  judge(value, targetValue_);
}

// Puts into value the number judge compares with the target, refreshing the score text on the way.
// Type 0 uses the rider's total, 1 and 2 the item count, 3 the best score.
bool MissionGUI::progress(int& value) {
  switch (MissionType) {
    case 0: {
      // With no rider found yet the total is 0 rather than an error.
      const int total = Last ? Last->TotalScore : 0;
      const std::string text = "SCORE:" + std::to_string(total);
      // Comparing the texts shows whether the total moved without storing the last one:
      // "SCORE:120" against "SCORE:150" rewrites the text and reports a change to the pulse.
      const bool changed = Score && Score->text != text;
      if (changed) Score->text = text;
      referee::pulseScore(Score.get(), changed);
      value = total;
      return true;
    }
    case 1:
    case 2: {
      referee::countItem(*this);
      value = ItemNumCheck;
      return true;
    }
    case 3: {
      // BestScore only rises here: from 80, a rider's best of 60 changes nothing, while 95 is
      // taken over and shown.
      const bool changed = Last && Last->BestScore > BestScore;
      if (changed) {
        BestScore = Last->BestScore;
        if (Text* t = Score.get()) t->text = "BEST SCORE:" + std::to_string(BestScore);
      }
      referee::pulseScore(Score.get(), changed);
      value = BestScore;
      return true;
    }
    default:
      return false;
  }
}

void MissionGUI::judge(int value, int target) {
  // Reaching the target is enough: 100 against 100 clears. While the value is below it, the
  // countdown runs and nothing further down is reached.
  if (value < target) {
    referee::countdown(world(), *this);
    return;
  }
  referee::clearStep(*this);
  // SucCount gates the event and the reward. This class only reads it, so it has to be changed
  // elsewhere for the block to stop running.
  if (SucCount == 0) {
    Store& store = world().store();
    world().analytics().logEvent("ClearMission" + std::to_string(store.getInt(keys::Now)));
    ObjectHandle* images[] = {&BonImage1, &BonImage2, &BonImage3, &BonImage4};
    referee::rewardClear(world(), *this, images,
                         store.getInt(keys::PorM) != 0 ? keys::SNow : keys::Now);
  }
  // The freeze waits until Yoin has reached kFreezeAfterSteps, and the return above keeps it off
  // while the target is unmet.
  if (Yoin >= kFreezeAfterSteps) referee::freezeRider(world(), *this);
}

// Fails the mission directly, without passing through progress or judge.
void MissionGUI::FalMissionEx() {
  referee::failNow(world(), *this);
}

void MissionGUI::load(const std::string& scene) {
  Fade::LoadScene(world(), scene, scenes::kFadeQuick);
}

void MissionGUI::NextMission() {
  cue(world(), SC, &SoundController::StartStage);
  world().releaseUnusedAssets();
  // isSurvive was settled in Awake: after a first play of mission 2 or 4 with the shooting switch
  // at 1, Survival comes next.
  load(isSurvive == 1 ? scenes::Survival : scenes::Mission);
}

void MissionGUI::RetryMission() {
  cue(world(), SC, &SoundController::StartStage);
  world().releaseUnusedAssets();
  // A retry steps the reload placement first and then loads Mission, whatever isSurvive says.
  referee::stepReload(world(), RI);
  load(scenes::Mission);
}

void MissionGUI::ToFreeCoins() {
  // This value is static, so it is still there after the scene change.
  isMission::how = 1;
  load(scenes::FreeCoins);
  world().analytics().logEvent("ToRoulette");
}

void MissionGUI::ToFreePlay() {
  world().analytics().logEvent("GoFreePlay5FromMission");
  load(scenes::FreePlayOpenTest);
}

void MissionGUI::SucMissionx() {
  show(BonPanel, false);
  show(SucPanel, true);
}

void MissionGUI::SucMissionRate() {
  show(RatePanel, false);
  show(SucPanel, true);
}

void MissionGUI::RateYes() {
  RequestReviewAndroid();
  show(RatePanel, false);
  // Starts the delay that FixedUpdate counts; the success panel follows when it ends, whereas
  // RateNo shows it at once.
  buffer = 1;
  world().analytics().logEvent(referee::rateRemote(world()) == 1 ? "Like" : "LikeNew");
}

void MissionGUI::RateNo() {
  show(RatePanel, false);
  show(SucPanel, true);
  world().analytics().logEvent(referee::rateRemote(world()) == 1 ? "NotLike" : "NotLikeNew");
}

void MissionGUI::RequestReview() {
  RequestReviewAndroid();
}

void MissionGUI::RequestReviewx() {
  // Goes to the store listing through the service, while RequestReview goes through GoogleReview.
  world().system<ReviewService>().openStoreListing();
}

void MissionGUI::RequestReviewAndroid() {
  GoogleReview::RequestReviewAndroid(world());
}

// MI, RI and targetValue_ are not exposed: Awake looks up the first two by name, and setUpLayout
// fills the target from the layout's goal.
TV_COMPONENT(MissionGUI) {
  t.field("MissionAnim", &MissionGUI::MissionAnim);
  t.field("CircleAnim", &MissionGUI::CircleAnim);
  t.field("FadeCheck", &MissionGUI::FadeCheck);
  t.field("Seconds", &MissionGUI::Seconds);
  t.field("Times", &MissionGUI::Times);
  t.field("Target", &MissionGUI::Target);
  t.field("Term", &MissionGUI::Term);
  t.field("Score", &MissionGUI::Score);
  t.field("BonText", &MissionGUI::BonText);
  t.field("Circle1", &MissionGUI::Circle1);
  t.field("Circle2", &MissionGUI::Circle2);
  t.field("Stage", &MissionGUI::Stage);
  t.field("Last", &MissionGUI::Last);
  t.field("SucPanel", &MissionGUI::SucPanel);
  t.field("FalPanel", &MissionGUI::FalPanel);
  t.field("BonPanel", &MissionGUI::BonPanel);
  t.field("MC", &MissionGUI::MC);
  t.field("RT1", &MissionGUI::RT1);
  t.field("RT2", &MissionGUI::RT2);
  t.field("Yoin", &MissionGUI::Yoin);
  t.field("MissionType", &MissionGUI::MissionType);
  t.field("ItemNum", &MissionGUI::ItemNum);
  t.field("ItemNumCheck", &MissionGUI::ItemNumCheck);
  t.field("SucCount", &MissionGUI::SucCount);
  t.field("fsCount", &MissionGUI::fsCount);
  t.field("BestScore", &MissionGUI::BestScore);
  t.field("Fin", &MissionGUI::Fin);
  t.field("MissionNum", &MissionGUI::MissionNum);
  t.field("RateNum", &MissionGUI::RateNum);
  t.field("BonusNum", &MissionGUI::BonusNum);
  t.field("startTime", &MissionGUI::startTime);
  t.field("fakeTime", &MissionGUI::fakeTime);
  t.field("BonImage1", &MissionGUI::BonImage1);
  t.field("BonImage2", &MissionGUI::BonImage2);
  t.field("BonImage3", &MissionGUI::BonImage3);
  t.field("BonImage4", &MissionGUI::BonImage4);
  t.field("RatePanel", &MissionGUI::RatePanel);
  t.field("TermPanel", &MissionGUI::TermPanel);
  t.field("mr", &MissionGUI::mr);
  t.field("isStart", &MissionGUI::isStart);
  t.field("SC", &MissionGUI::SC);
  t.field("falCount", &MissionGUI::falCount);
  t.field("isSurvive", &MissionGUI::isSurvive);
  t.field("buffer", &MissionGUI::buffer);
  t.method("StartMission", &MissionGUI::StartMission);
  t.method("NextMission", &MissionGUI::NextMission);
  t.method("RetryMission", &MissionGUI::RetryMission);
  t.method("ToFreeCoins", &MissionGUI::ToFreeCoins);
  t.method("ToFreePlay", &MissionGUI::ToFreePlay);
  t.method("SucMissionx", &MissionGUI::SucMissionx);
  t.method("SucMissionRate", &MissionGUI::SucMissionRate);
  t.method("RateYes", &MissionGUI::RateYes);
  t.method("RateNo", &MissionGUI::RateNo);
  t.method("RequestReview", &MissionGUI::RequestReview);
  t.method("RequestReviewx", &MissionGUI::RequestReviewx);
  t.method("FalMissionEx", &MissionGUI::FalMissionEx);
}

}  // namespace tv
