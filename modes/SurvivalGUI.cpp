#include "modes/SurvivalGUI.h"

#include "economy/Wallet.h"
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

namespace {

constexpr Color kHurryText{0.9f, 0.33f, 0.33f, 0.8f};
constexpr Color kHurryRing{0.9f, 0.33f, 0.33f, 0.3f};
constexpr int kScorePop = 170;
constexpr int kScoreRest = 150;

}  // namespace

void SurvivalGUI::Awake() {
  World& w = world();
  w.releaseUnusedAssets();
  SC = findSoundController(w);
  MissionNum = 0;
  BonusNum = 0;
  BonImage1 = w.find("BonusImage1");
  BonImage2 = w.find("BonusImage2");
  BonImage3 = w.find("BonusImage3");
  RatePanel = w.find("ReviewPanel");
  TermPanel = w.find("TermPanel");
  BonText = componentOn<Text>(w, "BonText");
  show(RatePanel, false);
  for (ObjectHandle* image : {&BonImage1, &BonImage2, &BonImage3}) show(*image, false);
  falCount = 0;
  chooseOffers();
  if (GameObject* g = w.find("MissionInste")) MI = g->getComponent("MissionInste");
  if (GameObject* g = w.find("ReloadInste")) RI = g->getComponent("ReloadInstex");
  SucPanel = w.find("SucPanel");
  FalPanel = w.find("FalPanel");
  BonPanel = w.find("BonusPanel");
  show(SucPanel, false);
  show(FalPanel, false);
  show(BonPanel, false);
  MissionAnim = componentOn<Animator>(w, "TermPanel");
  CircleAnim = componentOn<Animator>(w, "TimeBG");
  Times = componentOn<Text>(w, "Time");
  Target = componentOn<Text>(w, "Target");
  Term = componentOn<Text>(w, "MissionText");
  Score = componentOn<Text>(w, "Score");
  if (GameObject* layout = w.findWithTag("Mission")) setUpLayout(*layout);
}

void SurvivalGUI::chooseOffers() {
  Store& store = world().store();
  // A replay offers nothing.
  if (store.getInt(keys::SorM) != 0) return;
  const int sow = store.getInt(keys::Sow);
  MissionNum = 1;
  RateNum = sow == 2 || sow == 8 || sow == 12 ? 1 : 0;
  const bool ja = world().device().isJapanese();
  const char* caption = nullptr;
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
  Stage = &layout;
  const TargetScore* ts = layout.getComponent<TargetScore>();
  if (!ts) {
    world().log().error("survival: layout '" + layout.name() +
                        "' has no TargetScore; nothing is judged");
    MissionType = -1;
    return;
  }
  targetValue_ = ts->Target;
  if (Text* t = Target.get()) t->text = "TARGET:" + std::to_string(ts->Target);
  MissionType = ts->MissionType;
  Seconds = ts->Times;
  if (Text* t = Times.get()) t->text = referee::secondsText(Seconds);
  if (Text* t = Term.get())
    t->text = world().device().isJapanese() && !ts->TermsJa.empty() ? ts->TermsJa : ts->Terms;
  world().log().infof("Times2:{0}", Seconds);
  world().log().info("Times3:" + (Times ? Times->text : std::string()));
  world().log().infof("MissionType:{0}", MissionType);
  if (Animator* a = CircleAnim.get()) a->setEnabled(false);
  if (MissionType == 3)
    if (Text* t = Score.get()) t->text = "BEST SCORE:0";
}

void SurvivalGUI::StartMission() {
  isStart = true;
  if (FadeCheck != 0) return;
  if (Animator* a = MissionAnim.get()) a->SetBool("isFadeOut", true);
  FadeCheck = 1;
}

void SurvivalGUI::FixedUpdate() {
  if (!Stage) {
    GameObject* layout = world().findWithTag("Mission");
    if (!layout) return;
    setUpLayout(*layout);
  }
  referee::rider(world(), Last);
  if (!isStart) {
    startTime += kBeforeStartPerStep;
    return;
  }
  fakeTime += kSecondsPerStep;
  if (MissionType != kSurvivalType) return;
  count();
  // Once the run has ended nothing is judged again: a robot shot after a failure does not
  // turn it into a clear, and a hazard's hit freezes the countdown.
  if (Fin == 1) return;
  judge();
}

void SurvivalGUI::count() {
  Text* score = Score.get();
  if (ItemNumCheck != ItemNum) {
    ItemNumCheck += 1;
    if (score) {
      score->text = "SCORE:" + std::to_string(ItemNumCheck);
      score->fontSize = kScorePop;
    }
    // Reports beyond one in the same step are dropped here.
    ItemNum = ItemNumCheck;
  } else if (score && score->fontSize != kScoreRest) {
    score->fontSize -= 1;
  }
}

void SurvivalGUI::judge() {
  if (ItemNumCheck >= targetValue_) {
    succeed();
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
  if (timer) timer->text = referee::secondsText(left);
  if (left < 10) {
    if (Animator* a = CircleAnim.get()) a->setEnabled(true);
    if (timer) timer->color = kHurryText;
    if (Image* c = Circle1.get()) c->color = kHurryRing;
    if (Image* c = Circle2.get()) c->color = kHurryRing;
  } else if (Animator* a = CircleAnim.get()) {
    a->setEnabled(false);
  }
}

void SurvivalGUI::succeed() {
  stopClocks();
  SucMission();
  ++Yoin;
  Store& store = world().store();
  world().analytics().logEvent("ClearSurvival" + std::to_string(store.getInt(keys::Sow)));
  cue(world(), SC, &SoundController::SucStage);
  cue(world(), SC, &SoundController::StopStage);
  cue(world(), SC, &SoundController::GrindOut);
  cue(world(), SC, &SoundController::IdleStop);
  if (MissionNum == 1) referee::showInterstitial(MI);
  if (BonusNum != 0) {
    show(BonPanel, true);
    ObjectHandle* images[] = {&BonImage1, &BonImage2, &BonImage3};
    if (BonusNum >= 1 && BonusNum <= 3) show(*images[BonusNum - 1], true);
  }
  if (RateNum == 1) {
    show(RatePanel, true);
    show(SucPanel, false);
  }
  const std::string_view progressKey = store.getInt(keys::SorM) != 0 ? keys::SSNow : keys::Sow;
  store.setInt(progressKey, store.getInt(progressKey) + 1);
  wallet::grant(store, keys::Coin, 100);
  SucCount = 1;
}

void SurvivalGUI::stopClocks() {
  if (Animator* a = CircleAnim.get()) a->setEnabled(false);
  if (RotateTime* r = RT1.get()) r->Check = 1;
  if (RotateTime* r = RT2.get()) r->Check = 1;
}

void SurvivalGUI::SucMission() {
  Fin = 1;
  if (BonusNum == 0 && RateNum == 0) show(SucPanel, true);
}

void SurvivalGUI::FalMission() {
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

void SurvivalGUI::FalMissionEx() {
  Fin = 1;
  show(FalPanel, true);
  stopClocks();
  freezeRider();
}

void SurvivalGUI::freezeRider() {
  if (ControllLast* rider = referee::rider(world(), Last)) rider->MissionCheck = 1;
}

void SurvivalGUI::NextMission() {
  cue(world(), SC, &SoundController::StartStage);
  world().releaseUnusedAssets();
  Fade::LoadScene(world(), scenes::Mission, scenes::kFadeQuick);
}

void SurvivalGUI::RetryMission() {
  cue(world(), SC, &SoundController::StartStage);
  world().releaseUnusedAssets();
  referee::stepReload(world(), RI);
  Fade::LoadScene(world(), scenes::Survival, scenes::kFadeQuick);
}

void SurvivalGUI::SucMissionx() {
  show(BonPanel, false);
  show(SucPanel, true);
}

void SurvivalGUI::SucMissionRate() {
  show(RatePanel, false);
  show(SucPanel, true);
}

void SurvivalGUI::RateYes() {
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
