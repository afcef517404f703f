#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The runner-wallet display on "Coins": writes the saved "Coins" into its own text.
class CoinManager : public Component {
 public:
  void Awake() override { ChangeCoins(); }
  void ChangeCoins();
};

}  // namespace tv
