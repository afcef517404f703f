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

// The mission referee and HUD on "MissionCanvas": shows the layout's target and
// countdown, counts the player's progress by mission type, and ends the run with the
// success panel (and its bonus, rating and interstitial) or the failure panel.
class MissionGUI : public Component {
 public:
  // Mission seconds per fixed step, whatever the step's length.
  static constexpr float kMissionSecondsPerStep = 0.01225f;
  static constexpr float kBeforeStartPerStep = 0.05f;
  static constexpr int kFreezeAfterSteps = 101;
  static constexpr int kRateDelaySteps = 60;

  Ref<Animator> MissionAnim;
  Ref<Animator> CircleAnim;
  int FadeCheck = 0;
  float Seconds = 0;
  Ref<Text> Times;
  Ref<Text> Target;
  Ref<Text> Term;
  Ref<Text> Score;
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
  Ref<SoundController> SC;
  int falCount = 0;
  int isSurvive = 0;
  int buffer = 0;

  void Awake() override;
  void FixedUpdate() override;

  void StartMission();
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
  void FalMissionEx();

  // The review flow every prompt shares: ask the review service for a flow and launch it
  // when that works.
  void RequestReviewAndroid();

 private:
  void chooseOffers();
  void setUpLayout(GameObject& layout);
  // The counted value of this step, or nothing for a type this referee does not judge.
  bool progress(int& value);
  void judge(int value, int target);
  int missionInPlay() const;
  void load(const std::string& scene);

  int targetValue_ = 0;
};

}  // namespace tv
