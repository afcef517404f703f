/*
 * Runs a shop where the index of the selected list panel decides the background, the tick colour,
 * the price and the ownership key. PanelChange copies the list's selection into paneln, and
 * OnSetCheck and GetChara act on that copy, so it has to run after the list moves and before
 * either of them. OnSetCheck puts on an owned skater or opens the buy panel, where GetChara takes
 * the coins. The store holds the chosen skater and the ownership flags; skin is a copy read from
 * it.
 */
#include "economy/SkinManager.h"

#include <string>

#include "economy/CoinManager.h"
#include "economy/ShopUi.h"
#include "economy/Wallet.h"
#include "platform/engine/Device.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/SnapScrollList.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

// Panels 0 to 2 cost 50, 3 and 4 cost 200, and 5 upwards 400: panel 4 fails the first test, passes
// the second and gives 200.
int SkinManager::priceOf(int p) {
  return p < 3 ? 50 : p < 5 ? 200 : 400;
}

void SkinManager::Awake() {
  World& w = world();
  skin = w.store().getInt(keys::Skin);
  CoinsTextG = w.find("CoinsText");
  if (GameObject* g = CoinsTextG.get()) CoinsText = g->getComponent<Text>();
  if (SnapScrollList* list = Simple.get()) list->jumpTo(skin);
  // Starts on the saved skater's panel, so OnSetCheck and GetChara have a panel to work on before
  // the first PanelChange.
  paneln = skin;
  // Each lookup is guarded: a cut-down scene still opens, with a short line per gap.
  if (!CoinsTextG) w.log().info("Rf");
  SkinPanel = w.find("SkinsPanel");
  // Needs the SkinPanel handle looked up just above, since the colour is set through it.
  paintBackground(skin);
  shop::findHidden(w, BuyPanel, "BuyPanel", "Rf");
  shop::findHidden(w, LUPanel, "LUPanel", "F");
  shop::findCheck(w, Check);
  if (!SkinPanel) w.log().info("Ree");
  shop::showLocks(w, prices_, "RunnerPrice", keys::SkinStem, 0);
}

// Lowers the shake flag on each fixed step, so the one GetChara raises for a refused purchase does
// not stay set.
void SkinManager::FixedUpdate() {
  if (GameObject* g = CoinsTextG.get())
    if (auto* a = g->getComponent<Animator>()) a->SetBool("isHake", false);
}

// Panels below 3 keep the light grey default, 3, 4 and 5 have a tint each, and 6 upwards share the
// dark grey.
void SkinManager::paintBackground(int p) {
  Color c{0.88f, 0.88f, 0.88f, 1};
  if (p == 3)
    c = {0.31f, 0.55f, 0.65f, 1};
  else if (p == 4)
    c = {0.88f, 0.36f, 0.32f, 1};
  else if (p == 5)
    c = {0.3320755f, 0.5f, 0.3649985f, 1};
  else if (p >= 6)
    c = {0.245283f, 0.245283f, 0.245283f, 1};
  shop::setColor(SkinPanel, c);
}

void SkinManager::setBuyPanelClosed(bool closed) {
  shop::setBool(BuyPanel, "isClose", closed);
}

void SkinManager::PanelChange() {
  // The panel the list reports: it names it as soon as the player can see where it goes.
  if (SnapScrollList* list = Simple.get()) paneln = list->selectedIndex();
  paintBackground(paneln);
  // Read again because OnSetCheck and GetChara save a new choice without updating skin.
  skin = world().store().getInt(keys::Skin);
  shop::setColor(Check, skin == paneln ? shop::kChosen : shop::kNotChosen);
}

void SkinManager::OnSetCheck() {
  World& w = world();
  Store& store = w.store();
  cue(w, sc_, &SoundController::OpenSomething);
  const bool ja = w.device().isJapanese();
  if (store.getInt(keys::numbered(keys::SkinStem, paneln)) == 1) {
    store.setInt(keys::Skin, paneln);
    shop::setColor(Check, shop::kChosen);
  } else {
    shop::setActive(BuyPanel, true);
    // Clears the flag that an earlier close or purchase left set; otherwise the reopened panel
    // would still be marked as closed.
    setBuyPanelClosed(false);
    w.analytics().logEvent("OpenBuyPanelSkin" + std::to_string(paneln));
    const std::string balance = std::to_string(store.getInt(keys::Coins));
    shop::setText(CoinsText, ja ? "所持コイン: " + balance : "You have " + balance + " coins");
  }
  if (Text* buy = shop::findOn<Text>(w, "BuyText")) {
    // These bands repeat priceOf by hand, so a price change has to be made in both places for the
    // label to match what GetChara charges.
    if (paneln < 3)
      buy->text = ja ? "コイン50枚で\nゲットする" : "Get this Skaterf\nby 50 coins?";
    else if (paneln < 5)
      buy->text = ja ? "コイン200枚で\nゲットする" : "Get this Skater\nby 200 coins?";
    else
      buy->text = ja ? "コイン400枚で\nゲットする" : "Get this Skater\nby 400 coins?";
  }
}

void SkinManager::CloseBuyPanel() {
  cue(world(), sc_, &SoundController::CloseSomething);
  setBuyPanelClosed(true);
}

void SkinManager::GetChara() {
  World& w = world();
  Store& store = w.store();
  const std::string owned = keys::numbered(keys::SkinStem, paneln);
  // A press while the panel closes finds the skater already bought.
  if (store.getInt(owned) == 1) {
    store.setInt(keys::Skin, paneln);
    setBuyPanelClosed(true);
    return;
  }
  const int price = priceOf(paneln);
  // A refused spend writes nothing: with 399 coins at panel 6 the price is 400, so the balance,
  // ownership and choice stay as they were, and the buy panel stays open.
  if (!wallet::spend(store, keys::Coins, price)) {
    if (GameObject* g = CoinsTextG.get())
      if (auto* a = g->getComponent<Animator>()) {
        a->SetBool("isHake", false);
        a->SetBool("isHake", true);
      }
    cue(w, sc_, &SoundController::CloseSomething);
    return;
  }
  w.analytics().logEvent("BuySkin" + std::to_string(paneln));
  cue(w, sc_, &SoundController::GetSkin);
  // Ownership and choice are saved after the coins are taken, and the badges are redrawn further
  // down because they depend on this key.
  store.setInt(owned, 1);
  store.setInt(keys::Skin, paneln);
  shop::setColor(Check, shop::kChosen);
  if (auto* coins = shop::findOn<CoinManager>(w, "Coins")) coins->ChangeCoins();
  shop::showLocks(w, prices_, "RunnerPrice", keys::SkinStem, 0);
  setBuyPanelClosed(true);
}

void SkinManager::OnClickHome() {
  cue(world(), sc_, &SoundController::CloseSomething);
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeStage);
}

TV_COMPONENT(SkinManager) {
  t.field("Simple", &SkinManager::Simple);
  t.field("skin", &SkinManager::skin);
  t.field("Check", &SkinManager::Check);
  t.field("paneln", &SkinManager::paneln);
  t.field("BuyPanel", &SkinManager::BuyPanel);
  t.field("LUPanel", &SkinManager::LUPanel);
  t.field("SkinPanel", &SkinManager::SkinPanel);
  t.field("CoinsText", &SkinManager::CoinsText);
  t.field("CoinsTextG", &SkinManager::CoinsTextG);
  t.field("Skins", &SkinManager::Skins);
  t.field("SpeedList", &SkinManager::SpeedList);
  t.field("PowerList", &SkinManager::PowerList);
  t.field("LifeList", &SkinManager::LifeList);
  t.field("LevelList", &SkinManager::LevelList);
  t.field("SpeedText", &SkinManager::SpeedText);
  t.field("PowerText", &SkinManager::PowerText);
  t.field("LifeText", &SkinManager::LifeText);
  t.field("Set", &SkinManager::Set);
  t.field("Level", &SkinManager::Level);
  t.method("PanelChange", &SkinManager::PanelChange);
  t.method("OnSetCheck", &SkinManager::OnSetCheck);
  t.method("CloseBuyPanel", &SkinManager::CloseBuyPanel);
  t.method("GetChara", &SkinManager::GetChara);
  t.method("OnClickHome", &SkinManager::OnClickHome);
}

}  // namespace tv
