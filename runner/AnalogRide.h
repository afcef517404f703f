/*
 * Gives two rider types the same behaviour through templates that read and write the rider's
 * public fields directly, so a rider fits as long as its member names match. analogSetUp puts
 * speed, steering and ad state in order before the ride. drift moves Toward and the yaw from the
 * steering direction in Look. analogEnter and analogExit sort trigger volumes by tag, treat some
 * themselves and pass the rest to the shared ride helpers. Place carries the long jump from its
 * mark to the ramp exit and the road.
 */
#pragma once

#include <string>

#include "platform/engine/Registry.h"
#include "runner/StageRide.h"

// What the two analog riders share: their set-up, the volumes they meet, their take-off and
// goal, the sideways drift and their registered fields. They steer by `Toward` as a lateral
// position and turn by `SideRotate` instead of changing lanes.
namespace tv::runner {

// drift tests this before it adds a step, so Toward can end slightly past 10, by less than 0.15 at
// a SideSpeed of 1.
inline constexpr float kDriftEdge = 10;
inline constexpr float kMaxSideSpeed = 3.5f;
// In degrees of yaw. At a SideSpeed of 1 the lean grows 0.8 a step, so it takes about 25 steps
// from straight ahead.
inline constexpr float kMaxSideRotate = 20;

// Arrow keys and the stick steer as a finger held to that side: +1 right, -1 left, 0 none.
int heldSide(World& world);

// Interstitials may follow a clear of an even stage.
inline bool analogListedForAds(int stage) {
  // Both ends count: 2 and 26 pass, 3 and 28 do not. A replayed extra stage, Mission 101 or 102,
  // falls outside the range as well.
  return stage >= 2 && stage <= 26 && stage % 2 == 0;
}

template <class Rider>
void analogSetUp(Rider& r, RideKit& kit) {
  World& w = r.world();
  Store& store = w.store();
  r.baseSpeed = 0.1f;
  r.SideSpeed = 1;
  r.SideRotate = 0;
  // AdsRemoteKind decides the stage 3 request below, so it has to be read before that point.
  readRemote(w, {{"SpeedRemote", &r.RemoteKind}, {"AdsRemote", &r.AdsRemoteKind}});
  findStage(r, kit, 9);

  auto request = [&r, &w] {
    r.checkAds = 1;
    callOn(w, r.Inste, "Inste", "RequestInterstitial");
  };
  // Cleared before the decision, so a 1 afterwards means that this set-up made a request.
  r.checkAds = 0;
  const int porm = store.getInt(keys::PorM);
  // A replay (PorM not 0) is judged by the stage being replayed, otherwise by the stage the player
  // has reached.
  const int stage = porm != 0 ? store.getInt(keys::Mission) : stageNow(w);
  if (analogListedForAds(stage)) request();
  // Stage 3 is odd and so fails the list above, which means the two conditions can't both send a
  // request. Replays don't get this extra chance.
  if (porm == 0 && r.AdsRemoteKind == 2 && stage == 3) request();
  restartInterstitial(r);
}

// The sideways drift while steering: towards the last steered side up to x = +-10, leaning
// into it up to about 20 degrees.
template <class Rider>
void drift(Rider& r) {
  // Look -1 raises Toward and turns the yaw positive. Position and yaw have separate limits, but
  // the yaw changes only while Toward is inside its edge. The yaw can overshoot by one step: at a
  // SideSpeed of 3.5 it grows 2.8 a step, so it goes from 19.6 to 22.4 and then holds.
  if (r.Look == -1 && r.Toward < kDriftEdge) {
    r.Toward += 0.15f * r.SideSpeed;
    if (r.SideRotate < kMaxSideRotate) r.SideRotate += 0.8f * r.SideSpeed;
    r.transform().setRotation(math::euler(0, r.SideRotate, 0));
  }
  // The mirror case. Look has one value, so at most one block runs per call, and with Look at 0
  // neither position nor yaw changes. Changing sides continues from the present yaw, so the rider
  // swings back through 0 and does not snap over.
  if (r.Look == 1 && r.Toward > -kDriftEdge) {
    r.Toward -= 0.15f * r.SideSpeed;
    if (r.SideRotate > -kMaxSideRotate) r.SideRotate -= 0.8f * r.SideSpeed;
    r.transform().setRotation(math::euler(0, r.SideRotate, 0));
  }
}

// Long-jump marks: both start the long jump, the first one also turns the camera.
template <class Rider>
void longJumpMark(Rider& r, bool turnCamera) {
  if (turnCamera)
    if (Vcamerawork* v = stageCamera(r.world())) v->Land();
  play(r.JumpParticle5);
  show(r.Hakuryoku, true);
  // Place 6 marks the long jump. analogExit reads it on leaving the ramp and analogEnter on
  // reaching the road, and both then take their own path.
  r.Place = 6;
  r.JumpPoint = 6;
  r.Limited = 1;
  r.isJumpParticle = 5;
}

// Tags not named here go on to enterShared. Dash is the exception: it has no effect on these
// riders, while ControllPlayer gains speed from it.
template <class Rider>
void analogEnter(Rider& r, RideKit& kit, GameObject& o) {
  const std::string& tag = o.tag();
  World& w = r.world();
  if (tag == "Goal") {
    // The callback holds r, w and kit by reference, so it must not be kept beyond their lifetime.
    goal(r, kit, stageCamera(w), [&r, &w, &kit](int n) {
      Store& store = w.store();
      auto owned = [&store](int skin) {
        return store.getInt(keys::numbered(keys::SkinStem, skin));
      };
      if (n == 5) {
        show(r.LikePanel, true);
        cue(w, kit.sound, &SoundController::SucStage);
      }
      // An offer tied to a skin is made only while that skin's key reads 0: n = 2 checks skin 3
      // and n = 3 checks skin 1. The offer for n = 6 has no such check.
      if (n == 2 && owned(3) == 0) offer(r.Rewa, 0);
      if (n == 3 && owned(1) == 0) offer(r.Rewa, 1);
      if (n == 6) offer(r.Rewa, 2);
    });
  } else if (tag == "JumpDai") {
    show(r.TrickPoint, false);
    enterRamp(r, o);
  } else if (tag == "Road") {
    // Reaching the road with Place still 6 stages the second half of the long jump: burst, pose on
    // both animators, a trick panel with empty texts and a speed of 0.35. This comes before the
    // ordinary landing, which landRoad then carries out.
    if (r.Place == 6) {
      r.isJump6 = 1;
      play(r.JumpParticle5);
      setBoth(r.animCon, r.bnimCon, r.isJump3, true);
      show(r.TrickPoint, true);
      setText(r.TrickText, "");
      setText(r.BonusText, "");
      r.Point = 0;
      r.speed = 0.35f;
    }
    landRoad(r, kit, stageCamera(w), false);
  } else if (tag == "J6" || tag == "J6x") {
    longJumpMark(r, tag == "J6");
  } else if (tag != "Dash") {
    enterShared(r, kit, stageCamera(w), o);
  }
}

template <class Rider>
void analogExit(Rider& r, const std::string& tag) {
  if (tag == "JumpDai") {
    takeOffBurst(r);
    // The long jump gets no rating. Its pose and speed are set directly, while other jumps go
    // through rateTakeOff.
    if (r.Place == 6) {
      r.isJump6 = 1;
      setBoth(r.animCon, r.bnimCon, r.isJump2, true);
      r.speed = 0.35f;
    } else {
      rateTakeOff(r);
    }
    // Applied after either branch, so a rated jump and a long jump leave the ramp with the same
    // tilt.
    r.transform().setRotation(math::euler(-20, 0, 0));
  } else if (tag != "Dash") {
    exitShared(r, tag);
  }
}

// Both riders register through this one list, so each must declare every member named here or the
// template does not compile for it. The quoted names are separate from the members: renaming a
// member in C++ leaves its registered name as it was.
template <class Rider>
void describeAnalog(TypeBuilder<Rider>& t) {
  t.field("position", &Rider::position);
  t.field("Direction", &Rider::Direction);
  t.field("Look", &Rider::Look);
  t.field("Release", &Rider::Release);
  t.field("Toward", &Rider::Toward);
  t.field("JumpArea", &Rider::JumpArea);
  t.field("animCon", &Rider::animCon);
  t.field("bnimCon", &Rider::bnimCon);
  t.field("Model", &Rider::Model);
  t.field("Board", &Rider::Board);
  t.field("JumpKinda", &Rider::JumpKinda);
  t.field("Rakkka", &Rider::Rakkka);
  t.field("JumpPoint", &Rider::JumpPoint);
  t.field("Limited", &Rider::Limited);
  t.field("Place", &Rider::Place);
  t.field("targetPosition", &Rider::targetPosition);
  t.field("source", &Rider::source);
  t.field("particles", &Rider::particles);
  t.field("particles2", &Rider::particles2);
  t.field("coins", &Rider::coins);
  t.field("CoinText", &Rider::CoinText);
  t.field("isJump4", &Rider::isJump4);
  t.field("isJump5", &Rider::isJump5);
  t.field("TrickPoint", &Rider::TrickPoint);
  t.field("TrickText", &Rider::TrickText);
  t.field("TotalPoint", &Rider::TotalPoint);
  t.field("TargetText", &Rider::TargetText);
  t.field("Point", &Rider::Point);
  t.field("tpoint", &Rider::tpoint);
  t.field("BonusText", &Rider::BonusText);
  t.field("SpeedText", &Rider::SpeedText);
  t.field("Finish", &Rider::Finish);
  t.field("FinishC", &Rider::FinishC);
  t.field("ClearPanel", &Rider::ClearPanel);
  t.field("FailPanel", &Rider::FailPanel);
  t.field("FailPanel2", &Rider::FailPanel2);
  t.field("LikePanel", &Rider::LikePanel);
  t.field("isDust", &Rider::isDust);
  t.field("Dust", &Rider::Dust);
  t.field("isJumpParticle", &Rider::isJumpParticle);
  t.field("JumpParticle1", &Rider::JumpParticle1);
  t.field("JumpParticle2", &Rider::JumpParticle2);
  t.field("JumpParticle3", &Rider::JumpParticle3);
  t.field("JumpParticle4", &Rider::JumpParticle4);
  t.field("JumpParticle5", &Rider::JumpParticle5);
  t.field("speed", &Rider::speed);
  t.field("TouchTime", &Rider::TouchTime);
  t.field("isHit", &Rider::isHit);
  t.field("AirPoint", &Rider::AirPoint);
  t.field("TargetPoint", &Rider::TargetPoint);
  t.field("TargetClear", &Rider::TargetClear);
  t.field("TargetU", &Rider::TargetU);
  t.field("Baria", &Rider::Baria);
  t.field("isBaria", &Rider::isBaria);
  t.field("isBariaCount", &Rider::isBariaCount);
  t.field("BarrierAnim", &Rider::BarrierAnim);
  t.field("BariaTime", &Rider::BariaTime);
  t.field("BariaTimeColor", &Rider::BariaTimeColor);
  t.field("Finger", &Rider::Finger);
  t.field("ArrowLeft", &Rider::ArrowLeft);
  t.field("FingerR", &Rider::FingerR);
  t.field("ArrowRight", &Rider::ArrowRight);
  t.field("TapFinger", &Rider::TapFinger);
  t.field("isTuto", &Rider::isTuto);
  t.field("TotalCoinText", &Rider::TotalCoinText);
  t.field("Character", &Rider::Character);
  t.field("SkinC", &Rider::SkinC);
  t.field("Hakuryoku", &Rider::Hakuryoku);
  t.field("Review", &Rider::Review);
  t.field("Rewa", &Rider::Rewa);
  t.field("Inste", &Rider::Inste);
  t.field("checkAds", &Rider::checkAds);
  t.field("Pause", &Rider::Pause);
  t.field("isStop", &Rider::isStop);
  t.field("Tuto3Text", &Rider::Tuto3Text);
  t.field("Arrow2", &Rider::Arrow2);
  t.field("MoveLeft", &Rider::MoveLeft);
  t.field("MoveRight", &Rider::MoveRight);
  t.field("isJump", &Rider::isJump);
  t.field("isJump2", &Rider::isJump2);
  t.field("isJump3", &Rider::isJump3);
  t.field("baseSpeed", &Rider::baseSpeed);
  t.field("RemoteKind", &Rider::RemoteKind);
  t.field("AdsRemoteKind", &Rider::AdsRemoteKind);
  t.field("SideSpeed", &Rider::SideSpeed);
  t.field("SideRotate", &Rider::SideRotate);
  t.field("PreLook", &Rider::PreLook);
  t.field("isJump6", &Rider::isJump6);
}

}  // namespace tv::runner
