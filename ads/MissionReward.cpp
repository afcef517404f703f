/*
 * Pays extra mission coins when the kept ad is earned, then brings the result panel in line with
 * the new total.
 */
#include "ads/MissionReward.h"

#include "economy/Wallet.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"

namespace tv {

void MissionReward::Awake() {
  kept::awake(*this, "MissionReward");
}

void MissionReward::Start() {
  if (instance.get() == this) kept::start(*this);
}

void MissionReward::earned() {
  World& w = world();
  // The clear already paid 100; the ad brings it to three times that.
  wallet::grant(w.store(), keys::Coin, 200);
  // The text and the button may each be missing from the current scene; the grant comes first and
  // depends on neither.
  if (GameObject* g = w.find("GetCoinText"))
    if (Text* t = g->getComponent<Text>()) t->text = "YOU got 300 coins";
  if (GameObject* g = w.find("CoinX3")) w.destroy(*g);
  w.analytics().logEvent("Finish3CoinReward");
}

TV_COMPONENT(MissionReward) {
  kept::describe(t);
}

}  // namespace tv
