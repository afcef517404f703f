#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace tv {

class SoundController;

// Sets up a runner stage on "StageManager": the course "S" + number, one of three
// sceneries, the goal text; and the restart, next and home buttons of the stage's panels.
class StageManager : public Component {
 public:
  static constexpr int kLastStage = 27;
  static constexpr int kAllCleared = 28;

  int now = 0;
  int pm = 0;
  ObjectHandle Stage;
  ObjectHandle Area;
  ObjectHandle Road;
  ObjectHandle sky1, sky1x, sky2, sky3;
  ObjectHandle Plane;
  ObjectHandle Rewa;
  Ref<Text> TermText;
  int StageKind = 0;
  // The scenery's fog colour, handed to the renderer before the first step.
  Color fogColor{0, 0, 0, 0};

  void Awake() override;
  void Start() override;
  void ToRestart();
  void ToNext();
  void ToHome();

  // The course of a stage: "S2g" for stage 2 unless the remote kind is 1.
  static std::string layoutName(int stage, int stageKind);

 private:
  void buildScenery();
  Ref<SoundController> sound_;
};

}  // namespace tv
