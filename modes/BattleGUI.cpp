/*
 * Runs a timed battle from setup to end screen. Awake gathers the scene's objects and resets
 * counters, StartMission lets the clock run, and FixedUpdate then advances the clock, shows
 * ItemNum as the score and reacts to its size. ItemNum is only read here; other code raises it
 * through the public field. Once isEnd is set, the next step fills the end screen, stores records
 * and grants a reward, and later steps only keep the rider's MissionCheck at 1. The public methods
 * besides these are button handlers that change scene, switch panels or ask for a review.
 */
#include "modes/BattleGUI.h"

#include "economy/Wallet.h"
#include "modes/MissionController.h"
#include "modes/MissionShow.h"
#include "modes/RefereeKit.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "shell/EditHomeManager.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"
#include "shell/isMission.h"
#include "skater/ControllLast.h"
#include "world/ChaseDrone.h"
#include "world/RotateTime.h"

namespace tv {

using referee::componentOn;
using referee::show;

namespace {

constexpr Color kHurry{0.9f, 0.33f, 0.33f, 1};
constexpr Color kCalm{0.23f, 0.22f, 0.22f, 1};
// Each constant is the lowest score of its reward: 29 earns nothing, 30 to 59 the board, 60 to 119
// the skater, 120 and up the coins.
constexpr int kBoardBand = 30;
constexpr int kSkaterBand = 60;
constexpr int kCoinBand = 120;

Color withAlpha(Color c, float a) {
  c.a = a;
  return c;
}

// Every other battle ends on an interstitial, the first one not.
bool interstitialBattle(int tries) {
  // Tries 1 and 3 give false, 2 and 4 true. The zero test is needed because 0 % 2 is also 0, and
  // with no battle counted none is due.
  return tries != 0 && tries % 2 == 0;
}

}  // namespace

void BattleGUI::Awake() {
  World& w = world();
  Store& store = w.store();
  if (GameObject* g = w.find("MissionInste")) MI = g->getComponent("MissionInste");
  Seconds = kClockSeconds;
  w.releaseUnusedAssets();
  buffer = 0;
  if (store.getInt(keys::Tuto) != 1) store.setInt(keys::Tuto, 1);
  SC = findSoundController(w);
  MissionNum = 0;
  BonusNum = 0;
  BonImage1 = w.find("BonusImage1");
  BonImage2 = w.find("BonusImage2");
  BonImage3 = w.find("BonusImage3");
  TermPanel = w.find("TermPanel");
  BonText = componentOn<Text>(w, "BonText");
  BonPanel = w.find("BonusPanel");
  show(BonPanel, false);
  falCount = 0;
  if (GameObject* g = w.find("ReloadInste")) RI = g->getComponent("ReloadInstex");
  SucPanel = w.find("SucPanel");
  Stage = w.findWithTag("Mission");
  MissionAnim = componentOn<Animator>(w, "TermPanel");
  CircleAnim = componentOn<Animator>(w, "TimeBG");
  Times = componentOn<Text>(w, "Time");
  Score = componentOn<Text>(w, "Score");
  // countDown reads "0" in this text as the end signal, so the text must hold the full time before
  // the first counted step.
  if (Text* t = Times.get()) t->text = referee::secondsText(Seconds);
  if (Animator* a = CircleAnim.get()) a->setEnabled(false);
  FadeCheck = Yoin = SucCount = fsCount = Fin = isSurvive = 0;
  startTime = fakeTime = 0;
  isStart = false;
  Drone = w.find("Drone1");
  Misile = w.find("Shoot");
  // Hidden only after the handles are stored, so wakeDrone can show both later without another
  // lookup.
  show(Drone, false);
  show(Misile, false);
  for (ObjectHandle* group : {&E1, &E2, &E3, &E4, &E5}) show(*group, false);
  YourScore = componentOn<Text>(w, "YourScore");
  BYourScore = componentOn<Text>(w, "BestScore");
  WorldScore = componentOn<Text>(w, "WorldRecord");
  show(SucPanel, false);
}

void BattleGUI::StartMission() {
  isStart = true;
  // FadeCheck lets the fade-out be triggered once; a later call only sets isStart again.
  if (FadeCheck != 0) return;
  if (Animator* a = MissionAnim.get()) a->SetBool("isFadeOut", true);
  FadeCheck = 1;
}

void BattleGUI::FixedUpdate() {
  if (isEnd) {
    // lcheck keeps this to one run. fillEndScreen counts a try and pays the reward, so repeating
    // it each step would add tries and, from 120 points, coins each time.
    if (lcheck == 0) fillEndScreen();
    // Repeated on each step after the end, so a rider missing on one step can still get the flag
    // on a later one.
    if (ControllLast* rider = referee::rider(world(), Last)) rider->MissionCheck = 1;
    return;
  }
  if (isStart) countDown();
  referee::rider(world(), Last);
  if (Text* t = Score.get()) t->text = std::to_string(ItemNum);
  popScore();
  sendWaves();
  wakeDrone();
}

void BattleGUI::countDown() {
  Text* timer = Times.get();
  // Without the clock text nothing is counted and this method can't end the battle.
  if (!timer) return;
  if (timer->text != "0") {
    // Time moves by a fixed amount per step, not by measured time. 1225 steps make 15.006 seconds,
    // so a clock that is never wound back runs out at about that step; the exact one depends on
    // how secondsText rounds.
    fakeTime += kSecondsPerStep;
    const float left = Seconds - fakeTime;
    timer->text = referee::secondsText(left);
    // Worked out anew each step, so a clock wound back to 10 or more stops the animator and
    // returns to the calm colour. Exactly 10 is still calm.
    const bool hurry = left < 10;
    if (Animator* a = CircleAnim.get()) a->setEnabled(hurry);
    const Color c = hurry ? kHurry : kCalm;
    timer->color = withAlpha(c, 0.8f);
    if (Image* i = Circle1.get()) i->color = withAlpha(c, 0.3f);
    if (Image* i = Circle2.get()) i->color = withAlpha(c, 0.3f);
  }
  // The step that first shows 0 ends the battle; its end screen follows on the next.
  if (timer->text == "0") isEnd = true;
}

void BattleGUI::popScore() {
  Text* t = Score.get();
  // The font size itself is the request: code that wants a pop sets the text to kScorePop, and any
  // other size is left alone here.
  if (!t || t->fontSize != kScorePop) return;
  // kes counts the steps at the large size. With kPopSteps at 5, the sixth step makes it 6,
  // restores 195 and clears the count for the next pop.
  if (++kes > kPopSteps) {
    t->fontSize = kScoreRest;
    kes = 0;
  }
}

void BattleGUI::sendWaves() {
  // Two points in one step can pass a threshold without standing on it; the wave still
  // comes. A group once shown stays.
  const struct {
    int score;
    ObjectHandle* group;
  } waves[] = {{5, &E1}, {10, &E2}, {15, &E3}, {15, &E4}, {20, &E5}};
  // Each step goes through the whole table, so a score of 12 has E1 and E2 on, and 15 brings E3
  // and E4 together.
  for (const auto& wave : waves)
    if (ItemNum >= wave.score)
      if (GameObject* g = wave.group->get(); g && !g->activeSelf()) g->setActive(true);
}

void BattleGUI::wakeDrone() {
  // The pickup wakes the drone's chase; the drone hidden here comes out with it.
  GameObject* d = Drone.get();
  // Once the drone is active this returns early, so Misile is shown once and not forced back on at
  // later steps.
  if (!d || d->activeSelf()) return;
  if (auto* chase = d->getComponent<ChaseDrone>(); chase && chase->enabled()) {
    d->setActive(true);
    show(Misile, true);
  }
}

void BattleGUI::fillEndScreen() {
  World& w = world();
  Store& store = w.store();
  const bool ja = w.device().isJapanese();
  // The raised count is stored before the interstitial test, so the second battle sees 2 and shows
  // one. ToHome reads the same stored count and comes to the same answer.
  const int tries = store.getInt(keys::TryB) + 1;
  store.setInt(keys::TryB, tries);
  w.analytics().logEvent("FinB");
  if (interstitialBattle(tries)) referee::showInterstitial(MI);
  show(SucPanel, true);
  const std::string score = std::to_string(ItemNum);
  if (Text* t = YourScore.get()) t->text = (ja ? "スコア:" : "YOUR SCORE:") + score;
  const char* worldLabel = ja ? "世界記録:" : "WORLD RECORD:";
  const int record = store.getInt(keys::WRB);
  // Only a higher score replaces the record: with 40 stored, 40 shows the old value and 41 is
  // saved and logged. The best score below follows the same rule under its own key.
  if (record < ItemNum) {
    store.setInt(keys::WRB, ItemNum);
    if (Text* t = WorldScore.get()) t->text = worldLabel + score;
    w.analytics().logEvent("OverWRB");
  } else if (Text* t = WorldScore.get()) {
    t->text = worldLabel + std::to_string(record);
  }
  const char* bestLabel = ja ? "ベストスコア:" : "BEST SCORE:";
  const int best = store.getInt(keys::BESTB);
  if (best < ItemNum) {
    store.setInt(keys::BESTB, ItemNum);
    if (Text* t = BYourScore.get()) t->text = bestLabel + score;
    w.analytics().logEvent("OverBB");
  } else if (Text* t = BYourScore.get()) {
    t->text = bestLabel + std::to_string(best);
  }
  reward();
  lcheck = 1;
}

// The bands exclude one another, so 130 points grant the coins alone, without the board or the
// skater of the lower bands.
void BattleGUI::reward() {
  Store& store = world().store();
  Analytics& events = world().analytics();
  if (ItemNum < kBoardBand) {
    events.logEvent("CannotGetOver30");
  } else if (ItemNum < kSkaterBand) {
    const std::string board = keys::numbered(keys::BoardStem, 5);
    // A board already owned skips both the write and the event, so repeated runs in this band
    // change nothing; the skin below works the same way.
    if (store.getInt(board) != 1) {
      store.setInt(board, 1);
      events.logEvent("GetBonB1");
    }
  } else if (ItemNum < kCoinBand) {
    const std::string skin = keys::numbered(keys::SkinStem, 10);
    if (store.getInt(skin) != 1) {
      store.setInt(skin, 1);
      events.logEvent("GetBonB2");
    }
  } else {
    // Coins have no owned test: each battle of 120 points or more grants 5000 again.
    wallet::grant(store, keys::Coin, kCoinReward);
    events.logEvent("GetBonB3");
  }
}

void BattleGUI::load(const std::string& scene) {
  Fade::LoadScene(world(), scene, scenes::kFadeQuick);
}

void BattleGUI::ToHome() {
  // Puts time back to normal speed before leaving, whatever the battle left it at.
  world().time().timeScale = 1;
  cue(world(), SC, &SoundController::OpenSomething);
  cue(world(), SC, &SoundController::StopStage);
  cue(world(), SC, &SoundController::Restart);
  // This battle's own interstitial has run: home shows none on arrival.
  if (interstitialBattle(world().store().getInt(keys::TryB))) EditHomeManager::Count = 0;
  world().analytics().logEvent("ToHomeFromBattle");
  load(scenes::Home);
}

void BattleGUI::ToRestart() {
  world().time().timeScale = 1;
  cue(world(), SC, &SoundController::OpenSomething);
  world().analytics().logEvent("BattleRetry");
  // The running scene's own name is loaded, so the battle starts over without this class knowing
  // what its scene is called.
  load(world().sceneName());
}

void BattleGUI::OpenRewards() {
  cue(world(), SC, &SoundController::OpenSomething);
  world().analytics().logEvent("CheckBattleRewa");
  show(BonPanel, true);
}

void BattleGUI::CloseRewards() {
  cue(world(), SC, &SoundController::CloseSomething);
  show(BonPanel, false);
}

void BattleGUI::NextMission() {
  cue(world(), SC, &SoundController::StartStage);
  world().releaseUnusedAssets();
  load(scenes::Mission);
}

void BattleGUI::RetryMission() {
  cue(world(), SC, &SoundController::StartStage);
  world().releaseUnusedAssets();
  // Only the retry steps the reload placement; NextMission and ToRestart go straight to their
  // load.
  referee::stepReload(world(), RI);
  load(scenes::Mission);
}

void BattleGUI::ToFreeCoins() {
  // This value is static, so it is still there after the scene change.
  isMission::how = 1;
  load(scenes::FreeCoins);
  world().analytics().logEvent("ToRoulette");
}

void BattleGUI::ToFreePlay() {
  world().analytics().logEvent("GoFreePlay5FromMission");
  load(scenes::FreePlayOpenTest);
}

void BattleGUI::SucMissionx() {
  show(BonPanel, false);
  show(SucPanel, true);
}

void BattleGUI::SucMissionRate() {
  show(SucPanel, true);
}

void BattleGUI::RateYes() {
  RequestReview();
  buffer = 1;
  world().analytics().logEvent(referee::rateRemote(world()) == 1 ? "Like" : "LikeNew");
}

void BattleGUI::RateNo() {
  show(SucPanel, true);
  world().analytics().logEvent(referee::rateRemote(world()) == 1 ? "NotLike" : "NotLikeNew");
}

void BattleGUI::RequestReview() {
  // Object, component and method are passed as strings, so the compiler can't check them; renaming
  // one of them needs a change here and in RequestReviewx.
  MissionShow::call(world(), "Review", "GoogleReview", "RequestReview");
}

void BattleGUI::RequestReviewx() {
  MissionShow::call(world(), "Review", "GoogleReview", "OpenStoreListing");
}

// The strings are the names the members are exposed under, so they must stay in step with whatever
// refers to them. MI and RI are left out, since Awake finds them by name.
TV_COMPONENT(BattleGUI) {
  t.field("MissionAnim", &BattleGUI::MissionAnim);
  t.field("CircleAnim", &BattleGUI::CircleAnim);
  t.field("FadeCheck", &BattleGUI::FadeCheck);
  t.field("Seconds", &BattleGUI::Seconds);
  t.field("Times", &BattleGUI::Times);
  t.field("Target", &BattleGUI::Target);
  t.field("Term", &BattleGUI::Term);
  t.field("Score", &BattleGUI::Score);
  t.field("YourScore", &BattleGUI::YourScore);
  t.field("BYourScore", &BattleGUI::BYourScore);
  t.field("WorldScore", &BattleGUI::WorldScore);
  t.field("BonText", &BattleGUI::BonText);
  t.field("Circle1", &BattleGUI::Circle1);
  t.field("Circle2", &BattleGUI::Circle2);
  t.field("Stage", &BattleGUI::Stage);
  t.field("Last", &BattleGUI::Last);
  t.field("SucPanel", &BattleGUI::SucPanel);
  t.field("FalPanel", &BattleGUI::FalPanel);
  t.field("BonPanel", &BattleGUI::BonPanel);
  t.field("MC", &BattleGUI::MC);
  t.field("RT1", &BattleGUI::RT1);
  t.field("RT2", &BattleGUI::RT2);
  t.field("Yoin", &BattleGUI::Yoin);
  t.field("MissionType", &BattleGUI::MissionType);
  t.field("ItemNum", &BattleGUI::ItemNum);
  t.field("ItemNumCheck", &BattleGUI::ItemNumCheck);
  t.field("SucCount", &BattleGUI::SucCount);
  t.field("fsCount", &BattleGUI::fsCount);
  t.field("BestScore", &BattleGUI::BestScore);
  t.field("Fin", &BattleGUI::Fin);
  t.field("MissionNum", &BattleGUI::MissionNum);
  t.field("RateNum", &BattleGUI::RateNum);
  t.field("BonusNum", &BattleGUI::BonusNum);
  t.field("startTime", &BattleGUI::startTime);
  t.field("fakeTime", &BattleGUI::fakeTime);
  t.field("BonImage1", &BattleGUI::BonImage1);
  t.field("BonImage2", &BattleGUI::BonImage2);
  t.field("BonImage3", &BattleGUI::BonImage3);
  t.field("BonImage4", &BattleGUI::BonImage4);
  t.field("RatePanel", &BattleGUI::RatePanel);
  t.field("TermPanel", &BattleGUI::TermPanel);
  t.field("mr", &BattleGUI::mr);
  t.field("isStart", &BattleGUI::isStart);
  t.field("isEnd", &BattleGUI::isEnd);
  t.field("SC", &BattleGUI::SC);
  t.field("falCount", &BattleGUI::falCount);
  t.field("isSurvive", &BattleGUI::isSurvive);
  t.field("buffer", &BattleGUI::buffer);
  t.field("Drone", &BattleGUI::Drone);
  t.field("Misile", &BattleGUI::Misile);
  t.field("kes", &BattleGUI::kes);
  t.field("E1", &BattleGUI::E1);
  t.field("E2", &BattleGUI::E2);
  t.field("E3", &BattleGUI::E3);
  t.field("E4", &BattleGUI::E4);
  t.field("E5", &BattleGUI::E5);
  t.field("lcheck", &BattleGUI::lcheck);
  t.method("StartMission", &BattleGUI::StartMission);
  t.method("ToHome", &BattleGUI::ToHome);
  t.method("ToRestart", &BattleGUI::ToRestart);
  t.method("OpenRewards", &BattleGUI::OpenRewards);
  t.method("CloseRewards", &BattleGUI::CloseRewards);
  t.method("NextMission", &BattleGUI::NextMission);
  t.method("RetryMission", &BattleGUI::RetryMission);
  t.method("ToFreeCoins", &BattleGUI::ToFreeCoins);
  t.method("ToFreePlay", &BattleGUI::ToFreePlay);
  t.method("SucMissionx", &BattleGUI::SucMissionx);
  t.method("SucMissionRate", &BattleGUI::SucMissionRate);
  t.method("RateYes", &BattleGUI::RateYes);
  t.method("RateNo", &BattleGUI::RateNo);
  t.method("RequestReview", &BattleGUI::RequestReview);
  t.method("RequestReviewx", &BattleGUI::RequestReviewx);
}

}  // namespace tv
