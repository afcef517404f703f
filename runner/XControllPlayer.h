#pragma once

#include "platform/anim/Animator.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/Component.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "runner/RideKit.h"

namespace tv {

// A stage rider on "t-pose_with_skateboard" that steers freely instead of by lanes: a held
// finger drifts it towards the side it was last moved to, up to x = +-10, and the longer it
// is held the faster the rider goes. Ramps, ratings, shield and goal are the lane rider's.
class XControllPlayer : public Component {
 public:
  float position = 0;
  float Direction = 0;
  int Look = 0;
  int Release = 0;
  float Toward = 0;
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
  ObjectHandle LikePanel;
  int isDust = 0;
  Ref<ParticleSystem> Dust;
  int isJumpParticle = 0;
  Ref<ParticleSystem> JumpParticle1, JumpParticle2, JumpParticle3, JumpParticle4, JumpParticle5;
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
  int BariaTimeColor = kRunnerShieldSteps;
  ObjectHandle Finger, ArrowLeft, FingerR, ArrowRight, TapFinger;
  int isTuto = 0;
  Ref<Text> TotalCoinText;
  ObjectHandle Character;
  int SkinC = 0;
  ObjectHandle Hakuryoku;
  ObjectHandle Review;
  ObjectHandle Rewa;
  ObjectHandle Inste;
  int checkAds = 0;
  ObjectHandle Pause;
  int isStop = 0;
  ObjectHandle Tuto3Text, Arrow2;
  int MoveLeft = 0, MoveRight = 0, isJump = 0, isJump2 = 0, isJump3 = 0;
  float baseSpeed = 0.1f;
  int RemoteKind = 0;
  int AdsRemoteKind = 0;

  float SideSpeed = 1;
  float SideRotate = 0;
  int PreLook = 0;
  int isJump6 = 0;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void Stop();
  void StopUnclock();
  void Like();
  void NotLike();

 private:
  RideKit kit_;
};

}  // namespace tv
