/*
 * Prints the balance under keys::Coins, a separate key from the keys::Coin that CoinController
 * prints; the text changes only when ChangeCoins runs.
 */
#include "economy/CoinManager.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"

namespace tv {

void CoinManager::ChangeCoins() {
  if (auto* text = gameObject().getComponent<Text>())
    text->text = std::to_string(world().store().getInt(keys::Coins));
}

TV_COMPONENT(CoinManager) {
  t.method("ChangeCoins", &CoinManager::ChangeCoins);
}

}  // namespace tv
