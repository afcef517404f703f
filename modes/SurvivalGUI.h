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

// The survival referee on "SurvivalCanvas": counts the robots the drone destroys against
// the layout's target while its countdown runs, and ends the run once, by a clear, the
// countdown or a hazard's hit.
class SurvivalGUI : public Component {
 public:
  static constexpr float kSecondsPerStep = 0.01225f;
  static constexpr float kBeforeStartPerStep = 0.05f;
  static constexpr int kSurvivalType = 4;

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
  ObjectHandle BonImage1, BonImage2, BonImage3;
  ObjectHandle RatePanel;
  ObjectHandle TermPanel;
  int mr = 0;
  bool isStart = false;
  Ref<SoundController> SC;
  int falCount = 0;

  void Awake() override;
  void FixedUpdate() override;

  void StartMission();
  void NextMission();
  void RetryMission();
  void SucMissionx();
  void SucMissionRate();
  void RateYes();
  void RateNo();
  void RequestReview();
  void FalMissionEx();

 private:
  void chooseOffers();
  void setUpLayout(GameObject& layout);
  void judge();

  int targetValue_ = 0;
};

}  // namespace tv
