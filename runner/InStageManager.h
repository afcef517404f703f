#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace tv {

class SoundController;

// The endless runner's restart and home buttons on "StageManager" of "Inifinite".
class InStageManager : public Component {
 public:
  int now = 0;
  int pm = 0;
  ObjectHandle Stage, Area, Road, sky1, sky1x, sky2, sky3, Plane, Rewa;
  Ref<Text> TermText;

  void Awake() override;
  void ToRestart();
  void ToHome();

 private:
  Ref<SoundController> sound_;
};

}  // namespace tv
