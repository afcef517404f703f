#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Camera work of the stage-runner scenes: opening shot, landing shot, finish and failure.
class Vcamerawork : public Component {
 public:
  ObjectHandle V1, V2, V3, V4, V5;
  float start = 100;
  float now = 0;
  float startb = 50;
  float nowb = 0;
  int isLand = 0;

  void Start() override;
  void FixedUpdate() override;
  void Land();
  void FinishLand();
  void FinishCam();
  void FailedCam();
};

}  // namespace tv
