#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace tv {

class SnapScrollList;
class SoundController;
class Text;

// The runner's skater shop: a snapping list of skater panels paid from the runner wallet.
// It shares the ownership keys with the edit screen, but numbers skaters by panel index.
class SkinManager : public Component {
 public:
  Ref<SnapScrollList> Simple;
  int skin = 0;
  ObjectHandle Check;
  int paneln = 0;
  ObjectHandle BuyPanel, LUPanel, SkinPanel;
  Ref<Text> CoinsText;
  ObjectHandle CoinsTextG;
  // Declared for the scene; no operation reads them.
  std::vector<ObjectHandle> Skins;
  std::vector<int> SpeedList, PowerList, LifeList, LevelList;
  Ref<Text> SpeedText, PowerText, LifeText;
  int Set = 0, Level = 0;

  void Awake() override;
  void FixedUpdate() override;

  void PanelChange();
  void OnSetCheck();
  void CloseBuyPanel();
  void GetChara();
  void OnClickHome();

  // Runner-wallet price of panel p.
  static int priceOf(int p);

 private:
  void paintBackground(int p);
  void setBuyPanelClosed(bool closed);
  Ref<SoundController> sc_;
  std::vector<ObjectHandle> prices_;  // the cards' price badges, by panel
};

}  // namespace tv
