#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace tv {

class Animator;
class MeshRenderer;
class Paramaters;
class RectTransform;
class SoundController;
class Text;

// The board screen of the edit scene: the chosen board's deck on the board model, its
// speed and agility meters, and the buy and not-enough panels paid from the main wallet.
class BoardController : public Component {
 public:
  int Board = 0;
  ObjectHandle BoardSkin;
  std::vector<Material> Boards;
  Ref<RectTransform> BSMeter, BJMeter;
  Ref<Paramaters> pm;
  Ref<Text> SText, JText, CText, TText;
  int Term = 0;
  int NewBoard = 0;
  Ref<Animator> BuyPanelAnim;
  ObjectHandle NotEnough;
  Ref<Animator> NEPanelAnim;
  Ref<SoundController> SC;

  void Awake() override;

  void ChangeBoard(int j);
  void CloseSkinPanel();
  void GetNewBoard();
  void CLoseNEPanel();

  static int priceOf(int j);

 private:
  void showLocks();
  std::vector<ObjectHandle> locks_;
  void paint(int k);
  void drawMeters(int k);
  // The deck's parts share one material at load; those are the parts a board repaints.
  std::vector<Ref<MeshRenderer>> deck_;
};

}  // namespace tv
