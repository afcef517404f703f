/*
 * Drives a shop screen where picking a board shows it, then either equips it if owned or opens a
 * buy panel. Ownership, the equipped board and the coins live in the store, while Term and
 * NewBoard carry the price and choice from ChangeBoard() to GetNewBoard(), so a selection has to
 * come before a purchase. Indexes passed between methods count from 0, but stored board numbers
 * count from 1. Awake() finds the scene objects that the other methods update.
 */
#include "economy/BoardController.h"

#include <string>

#include "economy/BoardPaint.h"
#include "economy/ShopUi.h"
#include "economy/Wallet.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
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
// Three boards in a row share a price: j = 7 gives 7 / 3 = 2, so 6000. Outside 0 to 14 the result
// is 0, which ChangeBoard() takes as no price.
int BoardController::priceOf(int j) {
  static constexpr int kBands[] = {1000, 2000, 6000, 9000, 15000};
  return j >= 0 && j <= 14 ? kBands[j / 3] : 0;
}

void BoardController::Awake() {
  World& w = world();
  Store& store = w.store();
  // Board 1 is marked as owned on every wake, so a new save starts with one board.
  store.setInt(keys::numbered(keys::BoardStem, 1), 1);
  Board = store.getInt(keys::Board);
  BoardSkin = w.find("skateboard");
  deck_.clear();
  // Has to come before the first paint(): the deck's parts are picked out by the material they
  // share with the model's own renderer at load.
  if (GameObject* board = BoardSkin.get())
    if (auto* own = board->getComponent<MeshRenderer>())
      deck_ = board_paint::deckParts(*board, own->material);
  paint(Board - 1);
  showLocks();
  BSMeter = findOn<RectTransform>(w, "BSpeedMeter");
  BJMeter = findOn<RectTransform>(w, "BJumpMeter");
  SText = findOn<Text>(w, "BSpeedText");
  JText = findOn<Text>(w, "BJumpText");
  CText = findOn<Text>(w, "BYourText");
  TText = findOn<Text>(w, "BTermText");
  BuyPanelAnim = findOn<Animator>(w, "BBuyPanel");
  NotEnough = w.find("NotEnoughPanelB");
  NEPanelAnim = findOn<Animator>(w, "NotEnoughPanelB");
  SC = findSoundController(w);
}

void BoardController::paint(int k) {
  board_paint::paint(deck_, Boards, k);
}

void BoardController::drawMeters(int k) {
  const Paramaters* p = pm.get();
  // The two lists may differ in length, so each is checked. Without data for k the meters keep
  // what they showed before.
  if (!p || k < 0 || k >= static_cast<int>(p->BoardSpeed.size()) ||
      k >= static_cast<int>(p->BoardAgility.size()))
    return;
  const int speed = p->BoardSpeed[k];
  const int agility = p->BoardAgility[k];
  // Integer halving sets the bar width: a speed of 75 gives 37, while the label still reads 75.
  if (RectTransform* m = BSMeter.get()) m->sizeDelta = Vec2(static_cast<float>(speed / 2), 100);
  if (RectTransform* m = BJMeter.get()) m->sizeDelta = Vec2(static_cast<float>(agility / 2), 100);
  setText(SText, "SPEED:" + std::to_string(speed));
  setText(JText, "AGILITY:" + std::to_string(agility));
}

void BoardController::ChangeBoard(int j) {
  World& w = world();
  Store& store = w.store();
  cue(w, SC, &SoundController::OpenSomething);
  // The stored number is one above the index: j = 2 checks and equips board 3.
  if (store.getInt(keys::numbered(keys::BoardStem, j + 1)) != 0) {
    store.setInt(keys::Board, j + 1);
  } else {
    setText(CText, "You have: " + std::to_string(store.getInt(keys::Coin)) + " coins");
    shop::setBool(BuyPanelAnim, "isFadeIn", true);
    // With no price for j, Term keeps the value it already had.
    if (const int price = priceOf(j); price > 0) Term = price;
    setText(TText, "BY " + std::to_string(Term) + " COINS");
    NewBoard = j;
    w.analytics().logEvent("SelectNewBoard" + std::to_string(NewBoard) + "1");
  }
  // Done for boards not owned as well, so the player sees one before paying; the equipped board in
  // the store is unchanged in that case.
  paint(j);
  drawMeters(j);
}

void BoardController::CloseSkinPanel() {
  cue(world(), SC, &SoundController::CloseSomething);
  // Selecting the stored board again undoes the preview. The panel is closed afterwards because
  // ChangeBoard() opens it if that board is not owned.
  ChangeBoard(world().store().getInt(keys::Board) - 1);
  shop::setBool(BuyPanelAnim, "isFadeIn", false);
}

void BoardController::GetNewBoard() {
  World& w = world();
  Store& store = w.store();
  const std::string owned = keys::numbered(keys::BoardStem, NewBoard + 1);
  // A second press while the panel fades out finds the board owned and pays nothing.
  if (store.getInt(owned) != 0) {
    store.setInt(keys::Board, NewBoard + 1);
    shop::setBool(BuyPanelAnim, "isFadeIn", false);
    return;
  }
  // Payment comes before the board is granted. When it fails, neither the owned flag nor the
  // equipped board is written, and the not-enough panel replaces the buy panel.
  if (!wallet::spend(store, keys::Coin, Term)) {
    cue(w, SC, &SoundController::Neg);
    shop::setBool(BuyPanelAnim, "isFadeIn", false);
    shop::setBool(NEPanelAnim, "isFadeIn", true);
    return;
  }
  store.setInt(owned, 1);
  store.setInt(keys::Board, NewBoard + 1);
  w.analytics().logEvent("GetNewBoard" + std::to_string(NewBoard) + "1");
  drawMeters(NewBoard);
  shop::setBool(BuyPanelAnim, "isFadeIn", false);
  cue(w, SC, &SoundController::GetSkin);
  // The locks and the coin display are refreshed only once the purchase is in the store.
  showLocks();
  shop::refreshCoins(w);
}

// Goes back to the buy panel that GetNewBoard() closed. Term and NewBoard are untouched, so the
// same purchase can be tried again.
void BoardController::CLoseNEPanel() {
  cue(world(), SC, &SoundController::CloseSomething);
  shop::setBool(BuyPanelAnim, "isFadeIn", true);
  shop::setBool(NEPanelAnim, "isFadeIn", false);
}

void BoardController::showLocks() {
  shop::showLocks(world(), locks_, "BoardLock", keys::BoardStem);
}

// Methods registered here can be called by name, as a script's "invoke" does with
// "BoardController.ChangeBoard", so each string must keep its exact spelling, "CLoseNEPanel"
// included.
TV_COMPONENT(BoardController) {
  t.field("Board", &BoardController::Board);
  t.field("BoardSkin", &BoardController::BoardSkin);
  t.field("Boards", &BoardController::Boards);
  t.field("BSMeter", &BoardController::BSMeter);
  t.field("BJMeter", &BoardController::BJMeter);
  t.field("pm", &BoardController::pm);
  t.field("SText", &BoardController::SText);
  t.field("JText", &BoardController::JText);
  t.field("CText", &BoardController::CText);
  t.field("TText", &BoardController::TText);
  t.field("Term", &BoardController::Term);
  t.field("NewBoard", &BoardController::NewBoard);
  t.field("BuyPanelAnim", &BoardController::BuyPanelAnim);
  t.field("NotEnough", &BoardController::NotEnough);
  t.field("NEPanelAnim", &BoardController::NEPanelAnim);
  t.field("SC", &BoardController::SC);
  t.method("ChangeBoard", &BoardController::ChangeBoard);
  t.method("CloseSkinPanel", &BoardController::CloseSkinPanel);
  t.method("GetNewBoard", &BoardController::GetNewBoard);
  t.method("CLoseNEPanel", &BoardController::CLoseNEPanel);
}

}  // namespace tv
