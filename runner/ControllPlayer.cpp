/*
 * Drives the rider of the lane-based stages. Awake finds the scene objects, reads the remote
 * settings and decides on an interstitial. Update turns input into lane changes, and FixedUpdate
 * moves the rider according to JumpArea, which the trigger volumes change as they are entered and
 * left. Much of the work is done by runner helpers that take the rider itself, with kit_ carrying
 * the ride's input and sound state between them. goal calls back into offers to choose what to
 * show after a stage.
 */
#include "runner/ControllPlayer.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"
#include "runner/StageRide.h"
#include "shell/Keys.h"
#include "shell/SoundLookup.h"
#include "skater/Vcamerawork.h"

namespace tv {

using namespace runner;

// Up to 10 the list is spelled out, because 5 and 7 join the even stages there. From 12 to 26 only
// even stages count, so 11 is out, 12 is in and 27 is out. Outside a replay, prepareAds puts
// further conditions on stages 4 and 5.
bool ControllPlayer::listedForAds(int stage) {
  switch (stage) {
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
      return true;
    default:
      return stage >= 12 && stage <= 26 && stage % 2 == 0;
  }
}

void ControllPlayer::Awake() {
  World& w = world();
  if (GameObject* g = findInScene(w, "StageManager")) vc = g->getComponent<Vcamerawork>();
  mpCanvas = findInScene(w, "MPCanvas");
  // An animator that is already assigned is kept; otherwise it comes from the canvas. CloseMP
  // needs it to close the panel.
  if (!mpAnimator)
    if (GameObject* g = mpCanvas.get()) mpAnimator = g->getComponent<Animator>();
  show(mpCanvas, false);
  // These defaults come before the remote read, so a read that reports failure leaves the base
  // speed at 1.
  baseSpeed = 1;
  isMP = 0;
  mpCount = 0;
  SPKind = 1;
  // RemoteKind 2 gives a base speed of 0.8, 3 gives 0.6 and any other value 1. The read must come
  // before prepareAds, which depends on AdsRemoteKind and RemoteRev.
  if (readRemote(w, {{"SpeedRemote", &RemoteKind},
                     {"AdsRemote", &AdsRemoteKind},
                     {"RevRemote", &RemoteRev},
                     {"SPRemote", &SPKind}}))
    baseSpeed = RemoteKind == 2 ? 0.8f : RemoteKind == 3 ? 0.6f : 1;

  // Stays hidden until a Dash volume restarts it.
  Hakuryoku2 = findInScene(w, "Hakuryoku2");
  show(Hakuryoku2, false);
  findStage(*this, kit_, 10);
  prepareAds();
  restartInterstitial(*this);
}

// Makes at most one request and notes it in checkAds. The three ways to a request exclude one
// another: replays return early, and stage 3 is not in the list.
void ControllPlayer::prepareAds() {
  Store& store = world().store();
  auto request = [this] {
    checkAds = 1;
    callOn(world(), Inste, "Inste", "RequestInterstitial");
  };
  checkAds = 0;
  // A replay is judged by its own stage number and the list alone. The early return keeps the
  // RemoteRev and AdsRemoteKind conditions out of it.
  if (store.getInt(keys::PorM) != 0) {
    if (listedForAds(store.getInt(keys::Mission))) request();
    return;
  }
  const int now = stageNow(world());
  if (listedForAds(now)) {
    // RemoteRev picks between the two stages: 1 allows the request at stage 4, 2 allows it at
    // stage 5, and any other value allows neither.
    if (now == 4) {
      if (RemoteRev == 1) request();
    } else if (now == 5) {
      if (RemoteRev == 2) request();
    } else {
      request();
    }
  }
  // Stage 3 is not listed, so it gets a request only through this remote setting.
  if (AdsRemoteKind == 2 && now == 3) request();
}

int ControllPlayer::score() {
  return scoreLabel(world(), TotalPoint.get());
}

// ---- Steering ------------------------------------------------------------------------

void ControllPlayer::Update() {
  // Runs before the early return, so the pointer state in kit_ is kept up to date while steering
  // is blocked by a pause, a jump or the end of the ride.
  notePointer(world(), kit_);
  if (isStop || Finish || isHit || JumpArea == 1) return;
  steerLanes(*this, kit_);
}

// ---- Physics step --------------------------------------------------------------------

void ControllPlayer::FixedUpdate() {
  // Counted ahead of stepHead, so the offer panel's time runs on even in steps that stepHead cuts
  // short. With a limit of 100, steps 1 to 100 would just count and step 101 would start the
  // closing.
  if (isMP == 1) {
    ++mpCount;
    if (mpCount > kOfferPanelSteps) CloseMP();
  }
  // A false result ends the step here, with no movement and no tutorial update.
  if (!stepHead(*this)) return;

  Vec3 p = transform().position();
  // 0 is the road, 2 a raised road and 1 the ramp and flight, where jumpZone takes over. Any other
  // value leaves the rider where it is.
  switch (JumpArea) {
    case 0:
    case 2:
      clearJumpPoses(*this);
      laneStep(*this, kit_, p);
      // On a raised road the height is pinned to AirPoint; on the normal road it stays as it was.
      p.y = JumpArea == 2 ? AirPoint : p.y;
      // Distance per physics step. After a Dash the rider covers 1 + 0.45 = 1.45, or 0.6 + 0.45 =
      // 1.05 when RemoteKind is 3.
      p.z += baseSpeed + speed;
      transform().setPosition(p);
      break;
    case 1:
      jumpZone(*this, kit_, p, isJump6 == 1);
      break;
    default:
      return;
  }
  tutorialStep(*this);
}

// ---- Triggers ------------------------------------------------------------------------

void ControllPlayer::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  const std::string& tag = o.tag();
  World& w = world();
  if (tag == "Goal") {
    goal(*this, kit_, vc.get(), [this](int n) { offers(n); });
  } else if (tag == "JumpDai") {
    // Both effects and the last jump's panel are put away before the ramp starts a new jump.
    show(Hakuryoku, false);
    show(Hakuryoku2, false);
    show(TrickPoint, false);
    enterRamp(*this, o);
  } else if (tag == "Road") {
    landRoad(*this, kit_, vc.get(), true);
  } else if (tag == "J6x") {
    // For this rider J6x gives just the sounds. J6 is what sets the long jump up, whereas the
    // analog riders start it from either mark.
    cue(w, kit_.sound, &SoundController::IdleStop);
    cue(w, kit_.sound, &SoundController::Jump);
  } else if (tag == "J6") {
    if (Vcamerawork* v = vc.get()) v->Land();
    show(Hakuryoku, true);
    // Place 6 stands for the long jump, here as in the analog riders.
    Place = 6;
    JumpPoint = 6;
    Limited = 1;
    isJumpParticle = 5;
  } else if (tag == "Dash") {
    restart(Hakuryoku2);
    play(JumpParticle5);
    // Drops a jump burst that is still queued, since the Dash plays its own.
    isJumpParticle = 0;
    speed = 0.45f;
  } else {
    enterShared(*this, kit_, vc.get(), o);
  }
}

void ControllPlayer::OnTriggerExit(Collider& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "Dash") {
    show(Hakuryoku, false);
  } else if (tag == "JumpDai") {
    // Every ramp exit is handed to rateTakeOff, with no separate path for Place 6 as in
    // analogExit. The tilt comes last, after burst and rating.
    takeOffBurst(*this);
    rateTakeOff(*this);
    transform().setRotation(math::euler(-20, 0, 0));
  } else {
    exitShared(*this, tag);
  }
}

// Runs as the callback of goal. The tests on n exclude one another, so one call makes at most one
// offer. Where a skin is checked, a key other than 0 means that the offer is skipped: n = 2 looks
// at skin 3, n = 5 at skin 11.
void ControllPlayer::offers(int n) {
  World& w = world();
  Store& store = w.store();
  auto owned = [&store](int skin) { return store.getInt(keys::numbered(keys::SkinStem, skin)); };
  if (n == 2 && owned(3) == 0) offer(Rewa, 0);
  if (n == 3 && owned(1) == 0) offer(Rewa, 1);
  if (n == 5 && owned(11) == 0) offer(Rewa, 5);
  if (n == 6) offer(Rewa, 2);
  // This one needs the remote setting as well as the missing skin. Awake starts SPKind at 1, so
  // the offer stays off unless the remote read changes it to 2.
  if (n == 1 && SPKind == 2 && owned(8) == 0) offer(Rewa, 3);
  // Owning skin 4 removes the offer but not the like panel, which depends on n and RemoteRev
  // alone.
  if (n == 4 && RemoteRev == 2) {
    if (owned(4) == 0) offer(Rewa, 4);
    show(LikePanel, true);
    cue(w, kit_.sound, &SoundController::SucStage);
  }
}

// ---- Buttons -------------------------------------------------------------------------

void ControllPlayer::Stop() {
  stop(*this, kit_);
}

void ControllPlayer::StopUnclock() {
  resume(*this, kit_);
}

void ControllPlayer::Like() {
  like(*this);
}

void ControllPlayer::NotLike() {
  notLike(*this);
}

// Does nothing once skin 9 is owned. Otherwise it shows the canvas and sets isMP, which starts the
// count in FixedUpdate that leads to CloseMP.
void ControllPlayer::OpenMP() {
  Store& store = world().store();
  if (store.getInt(keys::numbered(keys::SkinStem, 9)) != 0) return;
  show(mpCanvas, true);
  if (store.getInt(keys::PorM) == 0) {
    const int now = stageNow(world());
    // Stages 2 to 5 choose animations 1 to 4, so stage 3 passes 2. Other stages and replays open
    // the panel without choosing one.
    if (now >= 2 && now <= 5) callOn(world(), mpCanvas, "MPCanvasControll", "SetAnim", now - 1);
  }
  isMP = 1;
}

// Only raises the animator's flag and does not hide the canvas itself. It is reached both by its
// registered name and from the time limit in FixedUpdate, and setting the flag again changes
// nothing.
void ControllPlayer::CloseMP() {
  if (Animator* a = mpAnimator.get()) a->SetBool("isCloseSP", true);
}

// Registers more than the analog riders do: RemoteRev, SPKind, Hakuryoku2, the camera reference
// and the offer panel's state. kit_ is left out, so the registry does not show it.
TV_COMPONENT(ControllPlayer) {
  t.field("position", &ControllPlayer::position);
  t.field("Direction", &ControllPlayer::Direction);
  t.field("Look", &ControllPlayer::Look);
  t.field("Release", &ControllPlayer::Release);
  t.field("Toward", &ControllPlayer::Toward);
  t.field("JumpArea", &ControllPlayer::JumpArea);
  t.field("animCon", &ControllPlayer::animCon);
  t.field("bnimCon", &ControllPlayer::bnimCon);
  t.field("Model", &ControllPlayer::Model);
  t.field("Board", &ControllPlayer::Board);
  t.field("JumpKinda", &ControllPlayer::JumpKinda);
  t.field("Rakkka", &ControllPlayer::Rakkka);
  t.field("JumpPoint", &ControllPlayer::JumpPoint);
  t.field("Limited", &ControllPlayer::Limited);
  t.field("Place", &ControllPlayer::Place);
  t.field("targetPosition", &ControllPlayer::targetPosition);
  t.field("source", &ControllPlayer::source);
  t.field("particles", &ControllPlayer::particles);
  t.field("particles2", &ControllPlayer::particles2);
  t.field("coins", &ControllPlayer::coins);
  t.field("CoinText", &ControllPlayer::CoinText);
  t.field("isJump4", &ControllPlayer::isJump4);
  t.field("isJump5", &ControllPlayer::isJump5);
  t.field("TrickPoint", &ControllPlayer::TrickPoint);
  t.field("TrickText", &ControllPlayer::TrickText);
  t.field("TotalPoint", &ControllPlayer::TotalPoint);
  t.field("TargetText", &ControllPlayer::TargetText);
  t.field("Point", &ControllPlayer::Point);
  t.field("tpoint", &ControllPlayer::tpoint);
  t.field("BonusText", &ControllPlayer::BonusText);
  t.field("SpeedText", &ControllPlayer::SpeedText);
  t.field("Finish", &ControllPlayer::Finish);
  t.field("FinishC", &ControllPlayer::FinishC);
  t.field("ClearPanel", &ControllPlayer::ClearPanel);
  t.field("FailPanel", &ControllPlayer::FailPanel);
  t.field("FailPanel2", &ControllPlayer::FailPanel2);
  t.field("LikePanel", &ControllPlayer::LikePanel);
  t.field("isDust", &ControllPlayer::isDust);
  t.field("Dust", &ControllPlayer::Dust);
  t.field("isJumpParticle", &ControllPlayer::isJumpParticle);
  t.field("JumpParticle1", &ControllPlayer::JumpParticle1);
  t.field("JumpParticle2", &ControllPlayer::JumpParticle2);
  t.field("JumpParticle3", &ControllPlayer::JumpParticle3);
  t.field("JumpParticle4", &ControllPlayer::JumpParticle4);
  t.field("JumpParticle5", &ControllPlayer::JumpParticle5);
  t.field("speed", &ControllPlayer::speed);
  t.field("TouchTime", &ControllPlayer::TouchTime);
  t.field("isHit", &ControllPlayer::isHit);
  t.field("AirPoint", &ControllPlayer::AirPoint);
  t.field("TargetPoint", &ControllPlayer::TargetPoint);
  t.field("TargetClear", &ControllPlayer::TargetClear);
  t.field("TargetU", &ControllPlayer::TargetU);
  t.field("Baria", &ControllPlayer::Baria);
  t.field("isBaria", &ControllPlayer::isBaria);
  t.field("isBariaCount", &ControllPlayer::isBariaCount);
  t.field("BarrierAnim", &ControllPlayer::BarrierAnim);
  t.field("BariaTime", &ControllPlayer::BariaTime);
  t.field("BariaTimeColor", &ControllPlayer::BariaTimeColor);
  t.field("Finger", &ControllPlayer::Finger);
  t.field("ArrowLeft", &ControllPlayer::ArrowLeft);
  t.field("FingerR", &ControllPlayer::FingerR);
  t.field("ArrowRight", &ControllPlayer::ArrowRight);
  t.field("TapFinger", &ControllPlayer::TapFinger);
  t.field("isTuto", &ControllPlayer::isTuto);
  t.field("TotalCoinText", &ControllPlayer::TotalCoinText);
  t.field("Character", &ControllPlayer::Character);
  t.field("SkinC", &ControllPlayer::SkinC);
  t.field("Hakuryoku", &ControllPlayer::Hakuryoku);
  t.field("Hakuryoku2", &ControllPlayer::Hakuryoku2);
  t.field("Review", &ControllPlayer::Review);
  t.field("Rewa", &ControllPlayer::Rewa);
  t.field("Inste", &ControllPlayer::Inste);
  t.field("checkAds", &ControllPlayer::checkAds);
  t.field("Pause", &ControllPlayer::Pause);
  t.field("isStop", &ControllPlayer::isStop);
  t.field("Tuto3Text", &ControllPlayer::Tuto3Text);
  t.field("Arrow2", &ControllPlayer::Arrow2);
  t.field("MoveLeft", &ControllPlayer::MoveLeft);
  t.field("MoveRight", &ControllPlayer::MoveRight);
  t.field("isJump", &ControllPlayer::isJump);
  t.field("isJump2", &ControllPlayer::isJump2);
  t.field("isJump3", &ControllPlayer::isJump3);
  t.field("isJump6", &ControllPlayer::isJump6);
  t.field("baseSpeed", &ControllPlayer::baseSpeed);
  t.field("RemoteKind", &ControllPlayer::RemoteKind);
  t.field("RemoteRev", &ControllPlayer::RemoteRev);
  t.field("AdsRemoteKind", &ControllPlayer::AdsRemoteKind);
  t.field("SPKind", &ControllPlayer::SPKind);
  t.field("mpCanvas", &ControllPlayer::mpCanvas);
  t.field("vc", &ControllPlayer::vc);
  t.field("isMP", &ControllPlayer::isMP);
  t.field("mpCount", &ControllPlayer::mpCount);
  t.field("mpAnimator", &ControllPlayer::mpAnimator);
  t.method("Stop", &ControllPlayer::Stop);
  t.method("StopUnclock", &ControllPlayer::StopUnclock);
  t.method("Like", &ControllPlayer::Like);
  t.method("NotLike", &ControllPlayer::NotLike);
  t.method("OpenMP", &ControllPlayer::OpenMP);
  t.method("CloseMP", &ControllPlayer::CloseMP);
}

}  // namespace tv
