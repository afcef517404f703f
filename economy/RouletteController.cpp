/*
 * Runs a wheel whose prize is fixed at the moment of the throw, not read from where it stops.
 * StartSpin draws a row of kThrows and sets speed, maisuu and isSpin; FixedUpdate then slows the
 * wheel each step and reveals the get button at rest; GetCoins pays maisuu and resets the wheel
 * for the next throw. Buttons are shown and hidden along the way to keep the player to that order.
 */
#include "economy/RouletteController.h"

#include <fmt/format.h>

#include "ads/CoinReward.h"
#include "economy/CoinController.h"
#include "economy/Wallet.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"
#include "shell/SoundLookup.h"

namespace tv {

namespace {

void show(ObjectHandle& object, bool shown) {
  if (GameObject* g = object.get()) g->setActive(shown);
}

}  // namespace

// Picks the first row whose upTo reaches the draw, so the rows must stay in ascending order. A
// draw of 37 passes 5, 15, 25 and 35 and lands on 40: rate 130, 500 coins. Anything above 100 gets
// the last row.
const RouletteController::Throw& RouletteController::throwFor(int a) {
  for (const Throw& t : kThrows)
    if (a <= t.upTo) return t;
  return kThrows.back();
}

void RouletteController::Start() {
  World& w = world();
  GameObject* placement = w.find("FreeCoinReward");
  CR = placement ? placement->getComponent<CoinReward>() : nullptr;
  Black = w.find("BlackOut");
  show(Black, false);
  refreshWallet();
  // Each button is found while it is still active and used by handle from then on.
  GetButton = w.find("GetButton");
  show(GetButton, false);
  SpinButton = w.find("SpinButton");
  CloseButton = w.find("Back");
  CloseButton2 = w.find("Back2");
  isSpin = 0;
  maisuu = 0;
  SC = findSoundController(w);
}

void RouletteController::ShowVideo() {
  if (CoinReward* placement = CR.get()) {
    placement->ShowRewardedAd();
  } else {
    world().log().info("RouletteController: no CoinReward on \"FreeCoinReward\"");
  }
}

void RouletteController::StartSpin() {
  World& w = world();
  w.analytics().logEvent("StartSpinRoulette");
  show(CloseButton, false);
  show(CloseButton2, false);
  isSpin = 1;
  const Throw& t = throwFor(w.random().range(1, 101));
  show(Black, true);
  rate = t.rate;
  maisuu = t.maisuu;
  w.log().info(fmt::format("Rate{}", rate));
  // Rates run from 94 to 130, so speed starts between -54 and -90. A rate of 40 or less would end
  // the spin on its first step.
  speed = 40 - rate;
}

void RouletteController::FixedUpdate() {
  if (isSpin != 1) return;
  transform().rotate(Vec3(0, 0, speed));
  // The slowdown alone decides how far the wheel turns. A start of -88 (rate 128) shrinks past
  // -0.1 after 336 steps, having turned about 4395 in total, so changing this factor or the limit
  // moves every resting place.
  speed = speed * 0.98f;
  if (static_cast<double>(speed) > -0.1) {
    show(CloseButton, true);
    isSpin = 0;
    speed = 0;
    show(GetButton, true);
    if (GameObject* g = GetButton.get())
      if (Text* label = g->getComponentInChildren<Text>()) {
        const bool ja = world().device().isJapanese();
        label->text =
            ja ? fmt::format("{}コイン ゲット", maisuu) : fmt::format("GET {} COINS", maisuu);
      }
    show(SpinButton, false);
    show(CloseButton2, true);
  }
}

void RouletteController::GetCoins() {
  Store& store = world().store();
  Coins = store.getInt(keys::Coin);
  wallet::grant(store, keys::Coin, maisuu);
  // Paid once: a second press finds nothing pending.
  maisuu = 0;
  // The display reads the store, so it is refreshed after the grant.
  refreshWallet();
  show(GetButton, false);
  show(SpinButton, true);
  show(Black, false);
  // A throw turns the wheel by a fixed amount, so it must start from zero to rest at the place
  // meant for its prize.
  transform().setLocalEulerAngles(Vec3(0));
  cue(world(), SC, &SoundController::GetCoin);
}

void RouletteController::refreshWallet() {
  GameObject* g = world().find("CoinManager");
  if (CoinController* display = g ? g->getComponent<CoinController>() : nullptr)
    display->CoinCounter();
}

TV_COMPONENT(RouletteController) {
  t.field("Black", &RouletteController::Black);
  t.field("SpinButton", &RouletteController::SpinButton);
  t.field("speed", &RouletteController::speed);
  t.field("rate", &RouletteController::rate);
  t.field("GetButton", &RouletteController::GetButton);
  t.field("isSpin", &RouletteController::isSpin);
  t.field("CloseButton", &RouletteController::CloseButton);
  t.field("Coins", &RouletteController::Coins);
  t.field("maisuu", &RouletteController::maisuu);
  t.field("CR", &RouletteController::CR);
  t.field("SC", &RouletteController::SC);
  t.field("CloseButton2", &RouletteController::CloseButton2);
  t.method("ShowVideo", &RouletteController::ShowVideo);
  t.method("StartSpin", &RouletteController::StartSpin);
  t.method("GetCoins", &RouletteController::GetCoins);
  t.method("OpenRoulette", &RouletteController::OpenRoulette);
  t.method("CloseRoulette", &RouletteController::CloseRoulette);
  t.method("Again", &RouletteController::Again);
  t.method("CloseToast", &RouletteController::CloseToast);
}

}  // namespace tv
