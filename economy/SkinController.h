#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace tv {

class Animator;
class Paramaters;
class RectTransform;
class SoundController;
class Text;

// The skater screen of the edit scene, on "SkinManager": fifteen skater buttons on two
// pages, the chosen skater on a turning model with its stat meters, and the buy panel
// paid from the main wallet or, short of coins, the two-ad unlock.
class SkinController : public Component {
 public:
  int Skin = 0;
  ObjectHandle Character;
  std::vector<ObjectHandle> Skins;
  Ref<RectTransform> SMeter, JMeter;
  Ref<Paramaters> pm;
  Ref<Text> SText, JText, CText, TText;
  Ref<Animator> BuyPanelAnim, NEPanelAnim;
  int DCount = 0;
  int Term = 0;
  int NewSkin = 0;
  ObjectHandle NotEnough;
  ObjectHandle SPanel1, SPanel2;
  Ref<SoundController> SC;
  Ref<Text> WAText;
  ObjectHandle SkinAdsA, SkinAdsB;

  void Awake() override;
  void Update() override;

  void ChangeSkin(int j);
  void CloseSkinPanel();
  void GetNewSkin();
  void CLoseNEPanel();
  void NextSkin();
  void BackSkin();
  void GetNewSkinXX();

  // Main-wallet price of skater button j; 0 past the last price band.
  static int priceOf(int j);

 private:
  void showLocks();
  std::vector<ObjectHandle> locks_;
  void drawMeters(int k);
  void showOnly(int k);
};

}  // namespace tv
