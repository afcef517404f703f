#pragma once

#include "platform/engine/Component.h"

namespace tv {

class SnapScrollList;
class SoundController;
class Text;

// The free-play stage list: five snapping stage cards; the play button opens the park of
// the centred card (the last two cards have no park yet).
class FreePlayManager : public Component {
 public:
  static constexpr int kPanels = 5;

  Ref<SnapScrollList> Simple;
  int paneln = 0;
  Ref<Text> stageNum;
  Ref<SoundController> SC;

  void Awake() override;
  void GoHome();
  void PanelChange();
  void GoFreePlay();
  // The rider garage, beside the stage cards.
  void GoGarage();
};

}  // namespace tv
