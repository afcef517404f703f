#include "modes/MissionGUI.h"

#include <cmath>

#include "economy/Wallet.h"
#include "liveops/GoogleReview.h"
#include "liveops/RemoteConfig.h"
#include "modes/MissionController.h"
#include "modes/MissionShow.h"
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

namespace {

constexpr Color kHurryText{0.9f, 0.33f, 0.33f, 0.8f};
constexpr Color kHurryRing{0.9f, 0.33f, 0.33f, 0.3f};
constexpr int kScorePop = 170;
constexpr int kScoreRest = 150;

const RemoteConfig* remote(World& world) {
  GameObject* g = world.find("RemoteConfig");
  return g ? g->getComponent<RemoteConfig>() : nullptr;
}

// A missing holder, or one not started yet, reads as the switches' defaults.
int shootingRemote(World& world) {
  const RemoteConfig* rc = remote(world);
  return rc && rc->ShootingRemote != 0 ? rc->ShootingRemote : 1;
}
int rateRemote(World& world) {
  const RemoteConfig* rc = remote(world);
  return rc && rc->RateRemote != 0 ? rc->RateRemote : 1;
}

template <typename T>
T* componentOn(World& world, const char* name) {
  GameObject* g = world.find(name);
  return g ? g->getComponent<T>() : nullptr;
}

// Seconds shown on the timer: truncated towards zero, as the countdown has always read.
std::string secondsText(float seconds) {
  return std::to_string(static_cast<int>(seconds));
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
  chooseOffers();
  if (GameObject* g = world().find("MissionInste")) MI = g->getComponent("MissionInste");
  if (GameObject* g = world().find("ReloadInste")) RI = g->getComponent("ReloadInstex");
  SucPanel = world().find("SucPanel");
  FalPanel = world().find("FalPanel");
  BonPanel = world().find("BonusPanel");
  show(SucPanel, false);
  show(FalPanel, false);
  show(BonPanel, false);
  findHud();
  if (GameObject* layout = world().findWithTag("Mission")) setUpLayout(*layout);
}

void MissionGUI::chooseOffers() {
  Store& store = world().store();
  if (store.getInt(keys::PorM) != 0) {
    const int s = store.getInt(keys::SNow);
    MissionNum = s != 0 && s % 3 == 0 ? 1 : 0;
    RateNum = s == 2 || s == 8 || s == 12 ? 1 : 0;
    return;
  }
  const int n = store.getInt(keys::Now);
  MissionNum = n % 3 == 0 && n != 0 && n != 3 ? 1 : 0;
  RateNum = n == 2 || n == 7 || n == 12 ? 1 : 0;
  if (n == 2 || n == 4) isSurvive = shootingRemote(world()) == 1 ? 1 : 0;
  const bool ja = world().device().isJapanese();
  const char* skater = ja ? "新しいスケーターをゲット!" : "GET NEW SKATER!";
  const char* board = ja ? "新しいボードをゲット!" : "GET NEW BOARD!";
  const char* coins = ja ? "1000コインをゲット!" : "GET 1000 COINS!";
  const char* caption = nullptr;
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

void MissionGUI::findHud() {
  MissionAnim = componentOn<Animator>(world(), "TermPanel");
  CircleAnim = componentOn<Animator>(world(), "TimeBG");
  Times = componentOn<Text>(world(), "Time");
  Target = componentOn<Text>(world(), "Target");
  Term = componentOn<Text>(world(), "MissionText");
  Score = componentOn<Text>(world(), "Score");
}

void MissionGUI::setUpLayout(GameObject& layout) {
  Stage = &layout;
  const TargetScore* ts = layout.getComponent<TargetScore>();
  if (!ts) {
    world().log().error("mission: layout '" + layout.name() +
                        "' has no TargetScore; nothing is judged");
    MissionType = -1;
    return;
  }
  targetValue_ = ts->Target;
  if (Text* t = Target.get()) t->text = "TARGET:" + std::to_string(ts->Target);
  MissionType = ts->MissionType;
  Seconds = ts->Times;
  if (Text* t = Times.get()) t->text = secondsText(Seconds);
  if (Text* t = Term.get())
    t->text = world().device().isJapanese() && !ts->TermsJa.empty() ? ts->TermsJa : ts->Terms;
  world().log().infof("Times2:{0}", Seconds);
  world().log().info("Times3:" + (Times ? Times->text : std::string()));
  world().log().infof("MissionType:{0}", MissionType);
  if (missionInPlay() == 4) {
    mr = MissionController::missionRemote(world());
    if (mr == 2)
      if (GameObject* rider = world().find("FreePlayer(Clone)")) {
        // The body carries the rider; moving only the transform would be undone by physics.
        if (auto* body = rider->getComponent<Rigidbody>())
          body->setPosition(Vec3(0, 60, 50));
        else
          rider->transform().setPosition(Vec3(0, 60, 50));
      }
  }
  if (Animator* a = CircleAnim.get()) a->setEnabled(false);
  if (MissionType == 3)
    if (Text* t = Score.get()) t->text = "BEST SCORE:0";
}

int MissionGUI::missionInPlay() const {
  Store& store = world().store();
  return store.getInt(keys::PorM) != 0 ? store.getInt(keys::SNow) : store.getInt(keys::Now);
}

void MissionGUI::StartMission() {
  isStart = true;
  if (FadeCheck != 0) return;
  if (Animator* a = MissionAnim.get()) a->SetBool("isFadeOut", true);
  FadeCheck = 1;
}

void MissionGUI::FixedUpdate() {
  if (buffer > 0) {
    ++buffer;
    if (buffer > kRateDelaySteps) {
      show(SucPanel, true);
      buffer = 0;
    }
  }
  if (!Stage) {
    GameObject* layout = world().findWithTag("Mission");
    if (!layout) return;
    setUpLayout(*layout);
  }
  if (!Last)
    if (GameObject* rider = world().find("FreePlayer(Clone)"))
      Last = rider->getComponent<ControllLast>();
  if (!isStart) {
    startTime += kBeforeStartPerStep;
    return;
  }
  fakeTime += kMissionSecondsPerStep;
  int value = 0;
  if (!progress(value)) return;
  judge(value, targetValue_);
}

bool MissionGUI::progress(int& value) {
  switch (MissionType) {
    case 0: {
      const int total = Last ? Last->TotalScore : 0;
      const std::string text = "SCORE:" + std::to_string(total);
      const bool changed = Score && Score->text != text;
      if (changed) Score->text = text;
      pulseScore(changed);
      value = total;
      return true;
    }
    case 1:
    case 2: {
      const bool changed = ItemNumCheck != ItemNum;
      if (changed) {
        ItemNumCheck += 1;
        if (Text* t = Score.get()) t->text = "SCORE:" + std::to_string(ItemNumCheck);
        // Reports beyond one in the same step are dropped here.
        ItemNum = ItemNumCheck;
      }
      pulseScore(changed);
      value = ItemNumCheck;
      return true;
    }
    case 3: {
      const bool changed = Last && Last->BestScore > BestScore;
      if (changed) {
        BestScore = Last->BestScore;
        if (Text* t = Score.get()) t->text = "BEST SCORE:" + std::to_string(BestScore);
      }
      pulseScore(changed);
      value = BestScore;
      return true;
    }
    default:
      return false;
  }
}

void MissionGUI::pulseScore(bool changed) {
  Text* t = Score.get();
  if (!t) return;
  if (changed)
    t->fontSize = kScorePop;
  else if (t->fontSize != kScoreRest)
    t->fontSize -= 1;
}

void MissionGUI::judge(int value, int target) {
  if (value >= target) {
    stopClocks();
    SucMission();
    ++Yoin;
    if (SucCount == 0) {
      Store& store = world().store();
      world().analytics().logEvent("ClearMission" + std::to_string(store.getInt(keys::Now)));
      cue(world(), SC, &SoundController::SucStage);
      cue(world(), SC, &SoundController::StopStage);
      cue(world(), SC, &SoundController::GrindOut);
      cue(world(), SC, &SoundController::IdleStop);
      if (MissionNum == 1)
        if (Component* mi = MI.get())
          if (const MethodInfo* op = mi->type().method("ShowInterstitial")) op->call(*mi, 0);
      if (BonusNum != 0) {
        show(BonPanel, true);
        ObjectHandle* images[] = {&BonImage1, &BonImage2, &BonImage3, &BonImage4};
        if (BonusNum >= 1 && BonusNum <= 4) show(*images[BonusNum - 1], true);
      }
      if (RateNum == 1) {
        show(RatePanel, true);
        show(SucPanel, false);
      }
      const std::string_view progressKey = store.getInt(keys::PorM) != 0 ? keys::SNow : keys::Now;
      store.setInt(progressKey, store.getInt(progressKey) + 1);
      wallet::grant(store, keys::Coin, 100);
      SucCount = 1;
    }
    if (Yoin >= kFreezeAfterSteps) freezeRider();
    return;
  }
  Text* timer = Times.get();
  if (timer && timer->text == "0") {
    stopClocks();
    FalMission();
    freezeRider();
    return;
  }
  const float left = Seconds - fakeTime;
  if (timer) timer->text = secondsText(left);
  if (left < 10) {
    if (Animator* a = CircleAnim.get()) a->setEnabled(true);
    if (timer) timer->color = kHurryText;
    if (Image* c = Circle1.get()) c->color = kHurryRing;
    if (Image* c = Circle2.get()) c->color = kHurryRing;
  } else if (Animator* a = CircleAnim.get()) {
    a->setEnabled(false);
  }
}

void MissionGUI::stopClocks() {
  if (Animator* a = CircleAnim.get()) a->setEnabled(false);
  if (RotateTime* r = RT1.get()) r->Check = 1;
  if (RotateTime* r = RT2.get()) r->Check = 1;
}

void MissionGUI::SucMission() {
  Fin = 1;
  if (BonusNum == 0 && RateNum == 0) show(SucPanel, true);
}

void MissionGUI::FalMission() {
  if (falCount == 0) {
    cue(world(), SC, &SoundController::StopStage);
    cue(world(), SC, &SoundController::GrindOut);
    cue(world(), SC, &SoundController::IdleStop);
    cue(world(), SC, &SoundController::FailStage);
    falCount = 1;
  }
  Fin = 1;
  show(FalPanel, true);
}

void MissionGUI::FalMissionEx() {
  Fin = 1;
  show(FalPanel, true);
  stopClocks();
  freezeRider();
}

void MissionGUI::freezeRider() {
  if (!Last)
    if (GameObject* rider = world().find("FreePlayer(Clone)"))
      Last = rider->getComponent<ControllLast>();
  if (ControllLast* rider = Last.get()) rider->MissionCheck = 1;
}

void MissionGUI::show(ObjectHandle& panel, bool shown) {
  if (GameObject* g = panel.get()) g->setActive(shown);
}

void MissionGUI::load(const std::string& scene) {
  Fade::LoadScene(world(), scene, scenes::kFadeQuick);
}

void MissionGUI::NextMission() {
  cue(world(), SC, &SoundController::StartStage);
  world().releaseUnusedAssets();
  load(isSurvive == 1 ? scenes::Survival : scenes::Mission);
}

void MissionGUI::RetryMission() {
  cue(world(), SC, &SoundController::StartStage);
  world().releaseUnusedAssets();
  Store& store = world().store();
  const int reload = store.getInt(keys::Reload);
  if (reload == 2) {
    if (Component* ri = RI.get())
      if (const MethodInfo* op = ri->type().method("ShowInterstitial")) op->call(*ri, 0);
    store.setInt(keys::Reload, 0);
  } else {
    store.setInt(keys::Reload, reload + 1);
  }
  load(scenes::Mission);
}

void MissionGUI::ToFreeCoins() {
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
  buffer = 1;
  world().analytics().logEvent(rateRemote(world()) == 1 ? "Like" : "LikeNew");
}

void MissionGUI::RateNo() {
  show(RatePanel, false);
  show(SucPanel, true);
  world().analytics().logEvent(rateRemote(world()) == 1 ? "NotLike" : "NotLikeNew");
}

void MissionGUI::RequestReview() {
  RequestReviewAndroid();
}

void MissionGUI::RequestReviewx() {
  world().system<ReviewService>().openStoreListing();
}

void MissionGUI::RequestReviewAndroid() {
  GoogleReview::RequestReviewAndroid(world());
}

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
