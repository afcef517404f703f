#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace tv {

class SoundController;
class Text;

// The trick shop: the seven extra tricks, bought one after another for 1000 coins each.
class TrickController : public Component {
 public:
  static constexpr int kPrice = 1000;
  static constexpr int kExtraTricks = 7;

  ObjectHandle TFPanel, TSPanel;
  ObjectHandle GetTrickPanel;
  ObjectHandle AfterTrickPanel, AfterTrickPanelNot;
  ObjectHandle CMPanel;
  Ref<Text> YourCoins;
  Ref<Text> AfterGetTrickText;
  std::vector<ObjectHandle> TrickButtons;
  int Coins = 0;
  int MaxTrick = 0;
  Ref<SoundController> SC;

  void Awake() override;

  void NextTrick();
  void BackTrick();
  void AfterGetTrick();
  void GetTrick();

 private:
  void showChoices(int last);
};

}  // namespace tv
