#pragma once

#include "platform/engine/Component.h"

namespace tv {

class Animator;
class SoundController;

// The edit screen's home: slides between the skater, board and tricks screens, and leads
// to free coins or back. Opening any of the three owes an interstitial on the next home.
class EditHomeManager : public Component {
 public:
  Ref<Animator> EditHome, EditBoard, EditSkater, EditTricks, SetTricks;
  static inline int Count = 0;
  ObjectHandle TrickGetPanel;
  ObjectHandle TrickSetPanel;
  ObjectHandle AddCoinPanel;
  Ref<SoundController> SC;

  void Awake() override;

  void GoHome();
  void GoHomex();
  void GoHomexy();
  void GoRoulette();
  void GoBoard();
  void GoSkater();
  void GoTricks();
  void GoEditHome();
  void GoSetTricks();
  void BackToTricks();
  void GoGetTricks();
  void BackToTricksGet();
  void ShowSkinAds();

 private:
  void setBool(Ref<Animator>& animator, const char* parameter, bool value);
};

}  // namespace tv
