#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tv {

class CoinReward;
class SoundController;

// The free-coins wheel, on the wheel object "Roulette" itself. A spin is paid by the
// rewarded ad of "FreeCoinReward"; the draw picks how hard the wheel is thrown, and so
// where it rests and what it pays. The payout waits behind "GetButton".
class RouletteController : public Component {
 public:
  struct Throw {
    int upTo;    // draws 1..upTo (after the rows above) land here
    float rate;  // the throw's strength
    int maisuu;  // what it pays
  };
  // By a draw of 1 to 100: 1000 coins 5 %, 500 coins 35 %, 300 coins 60 %.
  static constexpr std::array<Throw, 11> kThrows = {{{5, 128, 1000},
                                                     {15, 94, 500},
                                                     {25, 116, 500},
                                                     {35, 118, 500},
                                                     {40, 130, 500},
                                                     {50, 100, 300},
                                                     {60, 98, 300},
                                                     {70, 102, 300},
                                                     {80, 112, 300},
                                                     {90, 114, 300},
                                                     {100, 122, 300}}};
  static const Throw& throwFor(int a);

  ObjectHandle Black;
  ObjectHandle SpinButton;
  float speed = 0;
  float rate = 0;
  ObjectHandle GetButton;
  int isSpin = 0;
  ObjectHandle CloseButton;
  int Coins = 0;
  int maisuu = 0;
  Ref<CoinReward> CR;
  Ref<SoundController> SC;
  ObjectHandle CloseButton2;

  void Start() override;
  void FixedUpdate() override;

  void ShowVideo();
  void StartSpin();
  void GetCoins();
  void OpenRoulette() {}
  void CloseRoulette() {}
  void Again() {}
  void CloseToast() {}

 private:
  void refreshWallet();
};

}  // namespace tv
