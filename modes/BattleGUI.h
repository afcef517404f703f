#pragma once

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

class ControllLast;
class MissionController;
class RotateTime;
class SoundController;

// The battle referee on "BattleCanvas": an endless score attack in which every can and
// every robot destroyed scores 1, a can winds the clock back to 15 seconds, and the run
// ends when the clock runs out or a hazard catches the rider. The score decides the
// reward, and robot groups come in as it grows.
class BattleGUI : public Component {
 public:
  static constexpr float kClockSeconds = 15;
  static constexpr float kSecondsPerStep = 0.01225f;
  static constexpr int kScorePop = 300;
  static constexpr int kScoreRest = 195;
  static constexpr int kPopSteps = 5;
  static constexpr int kStartWorldRecord = 131;
  static constexpr int kCoinReward = 5000;

  Ref<Animator> MissionAnim;
  Ref<Animator> CircleAnim;
  int FadeCheck = 0;
  float Seconds = kClockSeconds;
  Ref<Text> Times;
  Ref<Text> Target;
  Ref<Text> Term;
  Ref<Text> Score;
  Ref<Text> YourScore;
  Ref<Text> BYourScore;
  Ref<Text> WorldScore;
  Ref<Text> BonText;
  Ref<Image> Circle1, Circle2;
  ObjectHandle Stage;
  Ref<ControllLast> Last;
  ObjectHandle SucPanel, FalPanel, BonPanel;
  Ref<MissionController> MC;
  Ref<RotateTime> RT1, RT2;
  int Yoin = 0;
  int MissionType = 0;
  int ItemNum = 0;
  int ItemNumCheck = 0;
  int SucCount = 0;
  int fsCount = 0;
  int BestScore = 0;
  int Fin = 0;
  int MissionNum = 0;
  int RateNum = 0;
  int BonusNum = 0;
  float startTime = 0;
  float fakeTime = 0;
  // The interstitial placements, found by class name so the referee runs without ads.
  Ref<Component> MI;
  Ref<Component> RI;
  ObjectHandle BonImage1, BonImage2, BonImage3, BonImage4;
  ObjectHandle RatePanel;
  ObjectHandle TermPanel;
  int mr = 0;
  bool isStart = false;
  bool isEnd = false;
  Ref<SoundController> SC;
  int falCount = 0;
  int isSurvive = 0;
  int buffer = 0;
  ObjectHandle Drone;
  ObjectHandle Misile;
  int kes = 0;
  ObjectHandle E1, E2, E3, E4, E5;
  int lcheck = 0;

  void Awake() override;
  void FixedUpdate() override;

  void StartMission();
  void ToHome();
  void ToRestart();
  void OpenRewards();
  void CloseRewards();
  void NextMission();
  void RetryMission();
  void ToFreeCoins();
  void ToFreePlay();
  void SucMissionx();
  void SucMissionRate();
  void RateYes();
  void RateNo();
  void RequestReview();
  void RequestReviewx();

 private:
  void fillEndScreen();
  void reward();
  void countDown();
  void popScore();
  void sendWaves();
  void wakeDrone();
  void load(const std::string& scene);
};

}  // namespace tv
