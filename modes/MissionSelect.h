#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"

namespace tv {

class SoundController;

// The mission list: the mode's home panel, the list of mission buttons opened up to the
// saved progress, and the all-cleared notice. Arriving from a mission gate in free play,
// it goes straight on into the current mission.
class MissionSelect : public Component {
 public:
  static constexpr int kButtons = 18;
  static constexpr int kAllCleared = 19;

  Ref<Animator> MissionHome;
  Ref<Animator> MissionSelectA;
  Ref<SoundController> SC;
  std::vector<ObjectHandle> MissionButtons;
  ObjectHandle NS;
  int count = 0;

  void Awake() override;
  void FixedUpdate() override;

  void ToMission();
  void ToMissionButton(int i);
  void ToSelect();
  void GoMissionHome();
  void CloseNS();

 private:
  void slide(bool toList);
  void startMission(const std::string& event);
};

}  // namespace tv
