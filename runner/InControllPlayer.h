/*
 * Keeps the endless rider's state, shared by frame updates, fixed steps and trigger callbacks. Its
 * public fields carry the names that the templates in LaneSteering.h expect of a rider. There a
 * swipe only sets Look and Toward, and the lane step then moves x until the target lane is
 * reached.
 */
#pragma once

#include "platform/anim/Animator.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/Component.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "runner/RideKit.h"

namespace tv {

class Vcamerawork;

// The endless runner on "t-pose_with_skateboard" of "Inifinite": the three-lane rider of
// the stages without the stage extras. The first crash ends the run and may set the best
// score and the record.
class InControllPlayer : public Component {
 public:
  // laneStep compares x with its own constant in LaneSteering.h, also 8, so changing this one
  // alone does not move its lanes.
  static constexpr float kLaneX = 8;
  static constexpr int kShieldSteps = 800;
  static constexpr int kShieldGraceSteps = 20;

  float position = 0;
  // Pointer x at touch-down, against which steerLanes measures position: from 100, a move to 101
  // swipes right because 100 < 100.5.
  float Direction = 0;
  // Lane taken, with the sign opposite to x: -1 is the lane at x = +8, 1 the one at x = -8.
  int Look = 0;
  // Set to 1 once a touch has swiped, which blocks further swipes until the finger lifts.
  int Release = 0;
  // 1 and -1 head for the outer lanes, 12 and -12 return rightwards or leftwards to the middle.
  int Toward = 0;
  int JumpArea = 0;
  Ref<Animator> animCon;
  Ref<Animator> bnimCon;
  ObjectHandle Model;
  ObjectHandle Board;
  int JumpKinda = 0;
  float Rakkka = 0;
  int JumpPoint = 0;
  int Limited = 0;
  int Place = 0;
  Vec3 targetPosition{0};
  Ref<ImpulseSource> source;
  Ref<ParticleSystem> particles;
  Ref<ParticleSystem> particles2;
  int coins = 0;
  Ref<Text> CoinText;
  int isJump4 = 0;
  int isJump5 = 0;
  ObjectHandle TrickPoint;
  Ref<Text> TrickText;
  Ref<Text> TotalPoint;
  Ref<Text> TargetText;
  float Point = 0;
  int tpoint = 0;
  Ref<Text> BonusText;
  Ref<Text> SpeedText;
  int Finish = 0;
  ObjectHandle FinishC;
  ObjectHandle ClearPanel;
  ObjectHandle FailPanel;
  ObjectHandle FailPanel2;
  int isDust = 0;
  Ref<ParticleSystem> Dust;
  int isJumpParticle = 0;
  Ref<ParticleSystem> JumpParticle1, JumpParticle2, JumpParticle3, JumpParticle4;
  float speed = 0;
  float TouchTime = 0;
  int isHit = 0;
  float AirPoint = 0;
  int TargetPoint = 0;
  int TargetClear = 0;
  int TargetU = 0;
  ObjectHandle Baria;
  int isBaria = 0;
  int isBariaCount = 0;
  Ref<Animator> BarrierAnim;
  int BariaTime = 0;
  int BariaTimeColor = kShieldSteps;
  ObjectHandle Finger, ArrowLeft, FingerR, ArrowRight, TapFinger;
  int isTuto = 0;
  Ref<Text> TotalCoinText;
  ObjectHandle Character;
  int SkinC = 0;
  int checkAds = 0;
  ObjectHandle Pause;
  int isStop = 0;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void Stop();
  void StopUnclock();

  // The score as the label holds it; a label that is not a number counts as 0.
  int score();

 private:
  Vcamerawork* camera() const;
  bool held() const;
  void jumpZone(Vec3& p);
  void takeOff();
  void land(bool onAir);
  void landingReset();
  void obstacle(GameObject& obstacle);
  void crash(GameObject& obstacle);
  void goal();
  void setBoth(const char* name, bool value);
  void show(ObjectHandle& object, bool shown);
  void play(Ref<ParticleSystem>& system);

  RideKit kit_;
};

}  // namespace tv
