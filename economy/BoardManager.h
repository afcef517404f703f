#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace tv {

class SnapScrollList;

// A snapping list of board panels that marks the chosen board and chooses owned ones.
class BoardManager : public Component {
 public:
  Ref<SnapScrollList> Simple;
  int board = 0;
  ObjectHandle Check;
  int paneln = 0;
  ObjectHandle BuyPanel, LUPanel, BoardPanel;
  // Declared for the scene; no operation reads them.
  std::vector<ObjectHandle> Board;
  int Set = 0, Level = 0;

  void Awake() override;

  void PanelChange();
  void OnSetCheck();
  void CloseBuyPanel();

 private:
  void setBuyPanelClosed(bool closed);
  std::vector<ObjectHandle> locks_;  // the cards' "not owned" strips, by panel
};

}  // namespace tv
