/*
 * Sells the extra tricks in a fixed order, so the saved MaxTrick is both the number bought so far
 * and the index of the next one. Awake finds the panels and shows the starting state. GetTrick
 * then replaces the buy panel with one of three others: bought, not enough coins, or nothing left
 * to sell. AfterGetTrick brings the buy panel back for the next purchase.
 */
#include "economy/TrickController.h"

#include <string>

#include "economy/ShopUi.h"
#include "economy/Wallet.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "shell/SoundLookup.h"

namespace tv {

namespace {

// The shop's panels sit in a panel that starts hidden, out of reach of a lookup by name:
// a failed lookup keeps the scene's reference.
void findInto(World& w, ObjectHandle& h, const char* name) {
  if (GameObject* g = w.find(name)) h = g;
}

}  // namespace

void TrickController::Awake() {
  World& w = world();
  findInto(w, TFPanel, "TfPanel");
  findInto(w, TSPanel, "TsPanel");
  findInto(w, GetTrickPanel, "BuyTrickPanel");
  findInto(w, AfterTrickPanel, "AfterPanel");
  findInto(w, AfterTrickPanelNot, "AfterPanelNot");
  findInto(w, CMPanel, "ComingSoon");
  if (auto* t = shop::findOn<Text>(w, "YourCoins")) YourCoins = t;
  if (auto* t = shop::findOn<Text>(w, "AfterGetTrickText")) AfterGetTrickText = t;
  SC = findSoundController(w);
  MaxTrick = w.store().getInt(keys::MaxTrick);
  // Hiding starts after all the lookups, because a panel that is already hidden cannot be found by
  // name.
  shop::setActive(CMPanel, false);
  shop::setText(YourCoins, "You Have " + std::to_string(w.store().getInt(keys::Coin)) + "Coins");
  showChoices(MaxTrick);
  shop::setActive(TSPanel, false);
  shop::setActive(AfterTrickPanel, false);
  shop::setActive(AfterTrickPanelNot, false);
}

// Shows buttons 0 to last inclusive: with two tricks bought, last is 2 and three buttons show. The
// limit of 8 fits the highest last, 7, reached when every extra trick is bought; a shorter list
// ends the loop sooner.
void TrickController::showChoices(int last) {
  for (int i = 0; i < static_cast<int>(TrickButtons.size()) && i < 8; ++i)
    shop::setActive(TrickButtons[i], i <= last);
}

void TrickController::NextTrick() {
  shop::setActive(TSPanel, true);
  shop::setActive(TFPanel, false);
}

void TrickController::BackTrick() {
  shop::setActive(TFPanel, true);
  shop::setActive(TSPanel, false);
}

// Hides all three outcome panels, since any of them may be the one on screen. Showing the buy
// panel again is also what lets GetTrick get past its hidden-panel check.
void TrickController::AfterGetTrick() {
  shop::setActive(GetTrickPanel, true);
  shop::setActive(AfterTrickPanel, false);
  shop::setActive(AfterTrickPanelNot, false);
  shop::setActive(CMPanel, false);
}

void TrickController::GetTrick() {
  World& w = world();
  Store& store = w.store();
  // A second press in the frame of a purchase would buy the next trick unasked: the buy
  // panel is hidden by then, and a hidden button buys nothing.
  if (GameObject* panel = GetTrickPanel.get(); panel && !panel->activeInHierarchy()) return;
  // Checked before the spend, so a player who already has all seven extra tricks is not charged.
  if (store.getInt(keys::MaxTrick) >= kExtraTricks) {
    cue(w, SC, &SoundController::CloseSomething);
    shop::setActive(CMPanel, true);
    shop::setActive(GetTrickPanel, false);
    return;
  }
  Coins = store.getInt(keys::Coin);
  w.analytics().logEvent("SelectNewTrick" + std::to_string(MaxTrick));
  if (!wallet::spend(store, keys::Coin, kPrice)) {
    cue(w, SC, &SoundController::Neg);
    shop::setActive(AfterTrickPanelNot, true);
    shop::setActive(GetTrickPanel, false);
    return;
  }
  cue(w, SC, &SoundController::GetSkin);
  // Read again because a purchase advances the saved count but leaves this member at the index
  // just bought; a second purchase would otherwise repeat the first one's index.
  MaxTrick = store.getInt(keys::MaxTrick);
  w.analytics().logEvent("GetNewTrick" + std::to_string(MaxTrick));
  static const char* const kGot[] = {
      "YOU got KICK FLIP!",    "YOU got NOSE GRAB!",  "YOU got POP SHOVE!", "YOU got STIFFY!",
      "YOU got FORWARD FLIP!", "YOU got MELON GRAB!", "YOU got SUPER DUDE!"};
  // The range check keeps an unexpected saved count from indexing outside the seven messages.
  if (MaxTrick >= 0 && MaxTrick < kExtraTricks) shop::setText(AfterGetTrickText, kGot[MaxTrick]);
  // With MaxTrick at 2 the message is the third one, the saved count becomes 3 and the ownership
  // key numbered 3 is set to 1, so key numbers run one ahead of message indices.
  store.setInt(keys::MaxTrick, MaxTrick + 1);
  store.setInt(keys::numbered(keys::TrickStem, MaxTrick + 1), 1);
  shop::setText(YourCoins, "You Have " + std::to_string(store.getInt(keys::Coin)) + "Coins");
  showChoices(MaxTrick + 1);
  // Hiding this panel is what makes the check at the top turn away a second press.
  shop::setActive(GetTrickPanel, false);
  shop::setActive(AfterTrickPanel, true);
  shop::refreshCoins(w);
}

TV_COMPONENT(TrickController) {
  t.field("TFPanel", &TrickController::TFPanel);
  t.field("TSPanel", &TrickController::TSPanel);
  t.field("GetTrickPanel", &TrickController::GetTrickPanel);
  t.field("AfterTrickPanel", &TrickController::AfterTrickPanel);
  t.field("AfterTrickPanelNot", &TrickController::AfterTrickPanelNot);
  t.field("CMPanel", &TrickController::CMPanel);
  t.field("YourCoins", &TrickController::YourCoins);
  t.field("AfterGetTrickText", &TrickController::AfterGetTrickText);
  t.field("TrickButtons", &TrickController::TrickButtons);
  t.field("Coins", &TrickController::Coins);
  t.field("MaxTrick", &TrickController::MaxTrick);
  t.field("SC", &TrickController::SC);
  t.method("NextTrick", &TrickController::NextTrick);
  t.method("BackTrick", &TrickController::BackTrick);
  t.method("AfterGetTrick", &TrickController::AfterGetTrick);
  t.method("GetTrick", &TrickController::GetTrick);
}

}  // namespace tv
