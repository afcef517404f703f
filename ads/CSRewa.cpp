/*
 * Runs two independent rewarded ads, one to skip a stage and one to triple the coins, over one
 * shared request routine that takes the slot, placement name and handlers as parameters. Start
 * loads both; Skip and CoinBye show a loaded ad or request a new one; the earned handlers pay out,
 * and both they and the closed handlers refill the slot. Replaced ads wait in retired_ until the
 * next FixedUpdate, because a replacement can be made from inside the old ad's own callback.
 */
#include "ads/CSRewa.h"

#include "ads/AdRequestRule.h"
#include "economy/Wallet.h"
#include "platform/engine/World.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/Text.h"
#include "runner/ControllPlayer.h"
#include "runner/SceneLookup.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"

namespace tv {

namespace {

// Null when the object or its component is absent, so the caller has to check.
ControllPlayer* runner(World& world) {
  GameObject* g = findInScene(world, "t-pose_with_skateboard");
  return g ? g->getComponent<ControllPlayer>() : nullptr;
}

}  // namespace

void CSRewa::Start() {
  RequestSkip();
  RequestCoin();
}

void CSRewa::RequestSkip() {
  request(rewardedAdSkip, "CSRewaSkip", &CSRewa::skipEarned, &CSRewa::skipClosed);
}

void CSRewa::RequestCoin() {
  request(rewardedAdCoin, "CSRewaCoin", &CSRewa::coinEarned, &CSRewa::coinClosed);
}

void CSRewa::request(std::unique_ptr<RewardedAd>& ad, const char* placement,
                     void (CSRewa::*earned)(), void (CSRewa::*closed)()) {
  World& w = world();
  // The old ad may be the one whose handler is running: it goes at the next step.
  if (ad) retired_.push_back(std::move(ad));
  ad = std::make_unique<RewardedAd>(w, w.system<AdNetwork>().unitsOf(placement).android);
  // The member pointers are copied into the lambdas and outlast this call. The lambdas also hold
  // this, which owns the ad through its slot or retired_.
  ad->onEarned = [this, earned](const AdReward&) { (this->*earned)(); };
  ad->onFailedToLoad = [&w](const AdError& e) {
    w.log().info("HandleFailedToReceiveAd event received with message: " + e.text());
  };
  ad->onClosed = [this, closed] { (this->*closed)(); };
  ad->load(buildAdRequest(w, ADS_PERSONALIZATION_CONSENT));
}

void CSRewa::FixedUpdate() {
  retired_.clear();
  // Counting from 0 with a limit of 200, step 200 does not pass the test and step 201 does; then
  // the count starts over.
  if (++Limit > kReloadCheckSteps) {
    if (!rewardedAdSkip || !rewardedAdSkip->isLoaded()) RequestSkip();
    if (!rewardedAdCoin || !rewardedAdCoin->isLoaded()) RequestCoin();
    Limit = 0;
  }
}

// When no ad is ready, the press only requests one. Nothing shows it on arrival, so the player has
// to press again.
void CSRewa::Skip() {
  World& w = world();
  if (rewardedAdSkip && rewardedAdSkip->isLoaded()) {
    w.analytics().logEvent("StartWatchSkip" + std::to_string(w.store().getInt(keys::Now)));
    rewardedAdSkip->show();
    return;
  }
  w.analytics().logEvent("StartWatchSkipNotLoaded");
  w.log().info("Dno2");
  RequestSkip();
}

void CSRewa::CoinBye() {
  World& w = world();
  if (rewardedAdCoin && rewardedAdCoin->isLoaded()) {
    w.analytics().logEvent("StartWatchCoin3");
    rewardedAdCoin->show();
    return;
  }
  w.analytics().logEvent("NotLoadedWatchCoin3");
  w.log().info("DnoCoin2");
  RequestCoin();
}

void CSRewa::skipEarned() {
  World& w = world();
  Store& store = w.store();
  // A non-zero PorM means Mission is the stage being skipped. With Mission 5 and Now 5, PorM is
  // cleared and Now becomes 6; with Mission 3 and Now 5, only Mission moves, to 4. With PorM at 0,
  // Now simply goes up by one.
  if (store.getInt(keys::PorM) != 0) {
    w.analytics().logEvent("Skip" + std::to_string(store.getInt(keys::Mission)));
    if (store.getInt(keys::Now) == store.getInt(keys::Mission)) {
      store.setInt(keys::PorM, 0);
      store.setInt(keys::Now, store.getInt(keys::Now) + 1);
    } else {
      store.setInt(keys::Mission, store.getInt(keys::Mission) + 1);
    }
  } else {
    w.analytics().logEvent("Skip" + std::to_string(store.getInt(keys::Now)));
    store.setInt(keys::Now, store.getInt(keys::Now) + 1);
  }
  RequestSkip();
  Fade::LoadScene(w, scenes::Stage, scenes::kFadeStage);
}

void CSRewa::coinEarned() {
  World& w = world();
  Store& store = w.store();
  ControllPlayer* r = runner(w);
  const int coins = r ? r->coins : 0;
  // The run's own coins are part of the total shown: for a run of 40, 80 are granted and the text
  // says 120. Without a runner the count is 0 and no text changes.
  wallet::grant(store, keys::Coins, 2 * coins);
  if (r)
    if (Text* t = r->TotalCoinText.get())
      t->text = "You got " + std::to_string(3 * coins) + " coins";
  w.analytics().logEvent("Bye3");
  RequestCoin();
  // One triple per run: the offer button goes with the reward.
  if (GameObject* button = findInScene(w, "Coin3")) w.destroy(*button);
}

void CSRewa::skipClosed() {
  if (rewardedAdSkip) rewardedAdSkip->destroy();
  for (const Binding& b : OnClosedAdSkip) b.invoke();
  // Reached even when the ad was closed without a reward, so the slot is refilled either way,
  // after the scene's bindings have run.
  RequestSkip();
}

void CSRewa::coinClosed() {
  if (rewardedAdCoin) rewardedAdCoin->destroy();
  for (const Binding& b : OnClosedAdCoin) b.invoke();
  RequestCoin();
}

// Only Skip and CoinBye are registered as methods; the two request methods are reached from code.
TV_COMPONENT(CSRewa) {
  t.field("checkRewa", &CSRewa::checkRewa);
  t.field("adUnitIdSkip", &CSRewa::adUnitIdSkip);
  t.field("rewardedAdSkip", &CSRewa::rewardedAdSkip);
  t.field("OnClosedAdSkip", &CSRewa::OnClosedAdSkip);
  t.field("adUnitIdCoin", &CSRewa::adUnitIdCoin);
  t.field("rewardedAdCoin", &CSRewa::rewardedAdCoin);
  t.field("OnClosedAdCoin", &CSRewa::OnClosedAdCoin);
  t.field("Limit", &CSRewa::Limit);
  t.method("Skip", &CSRewa::Skip);
  t.method("CoinBye", &CSRewa::CoinBye);
}

}  // namespace tv
