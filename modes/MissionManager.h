#pragma once

#include "platform/engine/Component.h"

namespace tv {

class SnapScrollList;

// The stage runner's stage list: 27 stage buttons "S1".."S27" coloured by the saved
// progress, on pages whose background follows the page's scenery.
class MissionManager : public Component {
 public:
  static constexpr int kStages = 27;

  Ref<SnapScrollList> Simple;
  int now = 0;
  int paneln = 0;

  void Awake() override;
  void OnClickHome();
  void ToHome();
  void PanelChange();
  void ToMissionF(int f);

 private:
  void colourStages();
};

}  // namespace tv
