/*
 * Starts the roulette wheel as the reward of a kept ad, whose loading, showing and retries come
 * from the kept templates.
 */
#include "ads/CoinReward.h"

#include "economy/RouletteController.h"
#include "platform/services/Analytics.h"

namespace tv {

void CoinReward::Awake() {
  kept::awake(*this, "CoinReward");
}

void CoinReward::Start() {
  if (instance.get() == this) kept::start(*this);
}

void CoinReward::earned() {
  World& w = world();
  // Looked up again for each reward, because this component outlives the scene that holds the
  // wheel.
  Roulette = w.find("Roulette");
  if (GameObject* g = Roulette.get()) {
    if (auto* wheel = g->getComponent<RouletteController>()) wheel->StartSpin();
  } else {
    w.log().info("CoinReward: no \"Roulette\" in this scene; the spin is lost");
  }
  w.analytics().logEvent("FinishCoinReaward");
}

TV_COMPONENT(CoinReward) {
  kept::describe(t);
  t.field("Roulette", &CoinReward::Roulette);
}

}  // namespace tv
