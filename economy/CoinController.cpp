/*
 * Reads the main balance from the store into Coins, then onto the screen. Nothing here watches the
 * store, so the text stays old until CoinCounter runs again.
 */
#include "economy/CoinController.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"

namespace tv {

void CoinController::CoinCounter() {
  Coins = world().store().getInt(keys::Coin);
  GameObject* g = world().find("CoinsText");
  if (Text* text = g ? g->getComponent<Text>() : nullptr) text->text = std::to_string(Coins);
}

TV_COMPONENT(CoinController) {
  t.field("Coins", &CoinController::Coins);
  t.method("CoinCounter", &CoinController::CoinCounter);
}

}  // namespace tv
