#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The main-wallet display on "CoinManager": writes the saved "Coin" into the text of
// "CoinsText". Shops and home call CoinCounter() after they change the balance.
class CoinController : public Component {
 public:
  int Coins = 0;

  void Awake() override { CoinCounter(); }
  void CoinCounter();
};

}  // namespace tv
