/*
 * Lets the player preview, choose and buy skaters. ChangeSkin shows a skater and either saves it,
 * if owned, or records it in NewSkin with its price in Term and opens the buy panel. GetNewSkin
 * and GetNewSkinXX then act on that pending pair or on NewSkin alone. Indexes into Skins and the
 * meter tables start at 0, while saved numbers and ownership keys start at 1, hence the + 1 and -
 * 1 throughout.
 */
#include "economy/SkinController.h"

#include <string>

#include "economy/ShopUi.h"
#include "economy/Wallet.h"
#include "platform/anim/Animator.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"
#include "shell/Paramaters.h"
#include "shell/SoundLookup.h"

namespace tv {

using shop::findOn;
using shop::setActive;
using shop::setText;
// Three neighbours share a price: index 7 gives 7 / 3 = 2, so 3000, and index 14 gives 15000. An
// index outside 0 to 14 gives 0, which ChangeSkin takes as no price and leaves Term alone.
int SkinController::priceOf(int j) {
  static constexpr int kBands[] = {1000, 1500, 3000, 6000, 15000};
  return j >= 0 && j <= 14 ? kBands[j / 3] : 0;
}

void SkinController::Awake() {
  World& w = world();
  DCount = 0;
  // Set only here; later choices go straight to the store, which is why CloseSkinPanel reads the
  // key instead of this member.
  Skin = w.store().getInt(keys::Skin);
  SMeter = findOn<RectTransform>(w, "SpeedMeter");
  JMeter = findOn<RectTransform>(w, "JumpMeter");
  SText = findOn<Text>(w, "SpeedText");
  JText = findOn<Text>(w, "JumpText");
  CText = findOn<Text>(w, "YourText");
  TText = findOn<Text>(w, "TermText");
  WAText = findOn<Text>(w, "WAText");
  BuyPanelAnim = findOn<Animator>(w, "BuyPanel");
  NotEnough = w.find("NotEnoughPanelS");
  if (GameObject* ne = NotEnough.get()) NEPanelAnim = ne->getComponent<Animator>();
  SPanel1 = w.find("SFPanel");
  SPanel2 = w.find("SSPanel");
  SC = findSoundController(w);
  showLocks();  // before the second page goes out of reach of lookups
  setActive(SPanel2, false);
  Character.reset();
  // Only the saved skater is left as the scene has it. With a saved 0 nothing matches, so
  // Character stays empty and these models are all hidden.
  for (int i = 0; i < static_cast<int>(Skins.size()) && i < 15; ++i) {
    if (i == Skin - 1)
      Character = Skins[i];
    else
      setActive(Skins[i], false);
  }
}

void SkinController::Update() {
  // Paramaters fills its tables in its own creation step, which may run after ours.
  const Paramaters* p = pm.get();
  // DCount makes this a one-time draw: it waits for the tables, then leaves the meters to
  // ChangeSkin and the purchases.
  if (DCount == 0 && p && !p->SkinSpeed.empty()) {
    drawMeters(Skin - 1);
    DCount = 1;
  }
}

void SkinController::drawMeters(int k) {
  const Paramaters* p = pm.get();
  if (!p || k < 0 || k >= static_cast<int>(p->SkinSpeed.size()) ||
      k >= static_cast<int>(p->SkinHeight.size()))
    return;  // a save with no valid skater keeps the scene's meters
  const int speed = p->SkinSpeed[k];
  const int height = p->SkinHeight[k];
  // Bars are half the value wide, in whole numbers: 75 gives a width of 37, while the text still
  // prints 75.
  if (RectTransform* m = SMeter.get()) m->sizeDelta = Vec2(static_cast<float>(speed / 2), 100);
  if (RectTransform* m = JMeter.get()) m->sizeDelta = Vec2(static_cast<float>(height / 2), 100);
  setText(SText, "SPEED:" + std::to_string(speed));
  setText(JText, "OLIE HEIGHT:" + std::to_string(height));
}

// An index outside the list hides every model but keeps the previous Character.
void SkinController::showOnly(int k) {
  for (int i = 0; i < static_cast<int>(Skins.size()); ++i) setActive(Skins[i], i == k);
  if (k >= 0 && k < static_cast<int>(Skins.size())) Character = Skins[k];
}

void SkinController::ChangeSkin(int j) {
  World& w = world();
  Store& store = w.store();
  cue(w, SC, &SoundController::OpenSomething);
  // Any nonzero value counts as owned, and choosing such a skater saves it at once.
  if (store.getInt(keys::numbered(keys::SkinStem, j + 1)) != 0) {
    store.setInt(keys::Skin, j + 1);
  } else {
    setText(CText, "You have: " + std::to_string(store.getInt(keys::Coin)) + " coins");
    if (const int price = priceOf(j); price > 0) Term = price;
    setText(TText, "BY " + std::to_string(Term) + " COINS");
    shop::setBool(BuyPanelAnim, "isFadeIn", true);
    NewSkin = j;
    w.analytics().logEvent("SelectNewSkin" + std::to_string(j + 1));
  }
  // Runs for unowned skaters too, so the player sees the model and its meters before paying;
  // nothing is saved for them.
  showOnly(j);
  drawMeters(j);
}

void SkinController::CloseSkinPanel() {
  cue(world(), SC, &SoundController::CloseSomething);
  // Undoes the preview by choosing the saved skater again. The panel's flag is cleared afterwards
  // because ChangeSkin sets it when that skater is not owned.
  ChangeSkin(world().store().getInt(keys::Skin) - 1);
  shop::setBool(BuyPanelAnim, "isFadeIn", false);
}

// Ends in one of three ways: already owned just selects, too few coins swaps the buy panel for the
// not-enough panel, and a successful payment records ownership and selects. NewSkin and Term must
// come from an earlier ChangeSkin.
void SkinController::GetNewSkin() {
  World& w = world();
  Store& store = w.store();
  const std::string owned = keys::numbered(keys::SkinStem, NewSkin + 1);
  // The panel is still fading out after a purchase: a second press must not pay again.
  if (store.getInt(owned) != 0) {
    store.setInt(keys::Skin, NewSkin + 1);
    shop::setBool(BuyPanelAnim, "isFadeIn", false);
    return;
  }
  if (!wallet::spend(store, keys::Coin, Term)) {
    cue(w, SC, &SoundController::CloseSomething);
    shop::setBool(BuyPanelAnim, "isFadeIn", false);
    const int views = store.getInt(keys::numbered(keys::SkinAdsStem, NewSkin + 1));
    // Other counts leave the text as it was.
    if (views == 0) setText(WAText, "0/2");
    if (views == 1) setText(WAText, "1/2");
    // Skaters 1 to 8 show SkinAdsA and those from 9 on SkinAdsB: NewSkin 7 is skater 8, the last
    // of the first group.
    setActive(SkinAdsA, NewSkin + 1 < 9);
    setActive(SkinAdsB, NewSkin + 1 >= 9);
    shop::setBool(NEPanelAnim, "isFadeIn", true);
    cue(w, SC, &SoundController::Neg);
    return;
  }
  store.setInt(owned, 1);
  w.analytics().logEvent("GetNewSkin" + std::to_string(NewSkin) + "1");
  store.setInt(keys::Skin, NewSkin + 1);
  drawMeters(NewSkin);
  shop::setBool(BuyPanelAnim, "isFadeIn", false);
  cue(w, SC, &SoundController::GetSkin);
  // Both displays read the store, so they follow the writes above.
  showLocks();
  shop::refreshCoins(w);
}

// Returns to the buy panel with NewSkin and Term untouched, so GetNewSkin can be tried again for
// the same skater.
void SkinController::CLoseNEPanel() {
  cue(world(), SC, &SoundController::CloseSomething);
  shop::setBool(BuyPanelAnim, "isFadeIn", true);
  shop::setBool(NEPanelAnim, "isFadeIn", false);
}

// Works by handle, since the hidden page cannot be found by name; the old page goes off before the
// new one comes on.
void SkinController::NextSkin() {
  setActive(SPanel1, false);
  setActive(SPanel2, true);
}

void SkinController::BackSkin() {
  setActive(SPanel2, false);
  setActive(SPanel1, true);
}

// Gives the skater in NewSkin without taking coins, so the balance display needs no refresh. Both
// panels are faded out because this can follow the not-enough panel.
void SkinController::GetNewSkinXX() {
  Store& store = world().store();
  store.setInt(keys::numbered(keys::SkinStem, NewSkin + 1), 1);
  store.setInt(keys::Skin, NewSkin + 1);
  drawMeters(NewSkin);
  shop::setBool(BuyPanelAnim, "isFadeIn", false);
  shop::setBool(NEPanelAnim, "isFadeIn", false);
  showLocks();
}

// The first call finds the badges and fills locks_; later calls reuse those handles, which still
// work when a page is inactive. Badge and ownership key both count from 1 here.
void SkinController::showLocks() {
  shop::showLocks(world(), locks_, "SkinLock", keys::SkinStem);
}

TV_COMPONENT(SkinController) {
  t.field("Skin", &SkinController::Skin);
  t.field("Character", &SkinController::Character);
  t.field("Skins", &SkinController::Skins);
  t.field("SMeter", &SkinController::SMeter);
  t.field("JMeter", &SkinController::JMeter);
  t.field("pm", &SkinController::pm);
  t.field("SText", &SkinController::SText);
  t.field("JText", &SkinController::JText);
  t.field("CText", &SkinController::CText);
  t.field("TText", &SkinController::TText);
  t.field("BuyPanelAnim", &SkinController::BuyPanelAnim);
  t.field("NEPanelAnim", &SkinController::NEPanelAnim);
  t.field("DCount", &SkinController::DCount);
  t.field("Term", &SkinController::Term);
  t.field("NewSkin", &SkinController::NewSkin);
  t.field("NotEnough", &SkinController::NotEnough);
  t.field("SPanel1", &SkinController::SPanel1);
  t.field("SPanel2", &SkinController::SPanel2);
  t.field("SC", &SkinController::SC);
  t.field("WAText", &SkinController::WAText);
  t.field("SkinAdsA", &SkinController::SkinAdsA);
  t.field("SkinAdsB", &SkinController::SkinAdsB);
  t.method("ChangeSkin", &SkinController::ChangeSkin);
  t.method("CloseSkinPanel", &SkinController::CloseSkinPanel);
  t.method("GetNewSkin", &SkinController::GetNewSkin);
  t.method("CLoseNEPanel", &SkinController::CLoseNEPanel);
  t.method("NextSkin", &SkinController::NextSkin);
  t.method("BackSkin", &SkinController::BackSkin);
  t.method("GetNewSkinXX", &SkinController::GetNewSkinXX);
}

}  // namespace tv
