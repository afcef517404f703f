/*
 * Ties the list position to the saved choice: one number serves as panel index, as the value under
 * keys::Board and as the suffix of the ownership key. Awake sets the list, paneln and the mark
 * from the store. After that PanelChange keeps paneln in step with the list, and OnSetCheck acts
 * on whichever panel was reported last.
 */
#include "economy/BoardManager.h"

#include "economy/ShopUi.h"
#include "platform/store/Store.h"
#include "platform/ui/SnapScrollList.h"
#include "shell/Keys.h"

namespace tv {

void BoardManager::Awake() {
  World& w = world();
  board = w.store().getInt(keys::Board);
  if (SnapScrollList* list = Simple.get())
    list->jumpTo(board);
  else
    w.log().info("Rf");
  paneln = board;
  shop::findHidden(w, BuyPanel, "BuyPanel", "Rf");
  shop::findHidden(w, LUPanel, "LUPanel", "F");
  shop::findCheck(w, Check);
  BoardPanel = w.find("BoardPanel");
  if (!BoardPanel) w.log().info("Ree");
  // Numbering starts at 0 here, so badge and ownership key share the panel's own number, 0 to 14.
  shop::showLocks(w, locks_, "RunnerBoardLock", keys::BoardStem, 0);
}

void BoardManager::setBuyPanelClosed(bool closed) {
  shop::setBool(BuyPanel, "isClose", closed);
}

void BoardManager::PanelChange() {
  // The panel the list reports: it names it as soon as the player can see where it goes.
  if (SnapScrollList* list = Simple.get()) paneln = list->selectedIndex();
  // Read again because OnSetCheck writes the key without updating this member.
  board = world().store().getInt(keys::Board);
  shop::setColor(Check, board == paneln ? shop::kChosen : shop::kNotChosen);
}

void BoardManager::OnSetCheck() {
  Store& store = world().store();
  if (store.getInt(keys::numbered(keys::BoardStem, paneln)) == 1) {
    store.setInt(keys::Board, paneln);
    shop::setColor(Check, shop::kChosen);
  } else {
    // Awake left the panel inactive, and an earlier CloseBuyPanel may have left isClose set, so
    // both are undone.
    shop::setActive(BuyPanel, true);
    setBuyPanelClosed(false);
  }
}

void BoardManager::CloseBuyPanel() {
  setBuyPanelClosed(true);
}

TV_COMPONENT(BoardManager) {
  t.field("Simple", &BoardManager::Simple);
  t.field("board", &BoardManager::board);
  t.field("Check", &BoardManager::Check);
  t.field("paneln", &BoardManager::paneln);
  t.field("BuyPanel", &BoardManager::BuyPanel);
  t.field("LUPanel", &BoardManager::LUPanel);
  t.field("BoardPanel", &BoardManager::BoardPanel);
  t.field("Board", &BoardManager::Board);
  t.field("Set", &BoardManager::Set);
  t.field("Level", &BoardManager::Level);
  t.method("PanelChange", &BoardManager::PanelChange);
  t.method("OnSetCheck", &BoardManager::OnSetCheck);
  t.method("CloseBuyPanel", &BoardManager::CloseBuyPanel);
}

}  // namespace tv
