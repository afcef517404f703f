/*
 * Reads the trick stick each frame and turns its direction into a trick number from the store.
 * While the stick is off centre, Update fills the gauge and keeps tType current; once it is
 * centred, the shared release code hands tType to the skater's animator and clears it. Awake makes
 * playerInput, and without it the stick reads as zero.
 */
#include "skater/TrickF.h"

#include <fmt/format.h>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "skater/TrickPanel.h"

namespace tv {

// The bounds on x are strict, so a value right on one gives 0. For example, (0, 0.9) gives 1, (0,
// 0.5) gives 4, (0.5, 0.2) gives 2 and (-0.7, 0) gives 0.
int TrickF::slotFor(Vec2 s) {
  const float x = s.x, y = s.y;
  if (-0.4f < x && x < 0.4f) return y > 0.8f ? 1 : 4;
  if (0.4f < x && x < 1.0f) return y > 0 ? 2 : 3;
  if (-1.0f < x && x < -0.4f) {
    if (y < 0) return 5;
    if (y > 0) return 6;
  }
  return 0;
}

void TrickF::Awake() {
  trick_panel::create(*this);
}

void TrickF::onEnable() {
  trick_panel::enable(*this);
}

void TrickF::onDisable() {
  trick_panel::disable(*this);
}

void TrickF::Start() {
  trick_panel::start(*this);
}

void TrickF::Update() {
  World& w = world();
  movementInput = playerInput ? playerInput->Player().Trick().ReadValue<Vec2>() : Vec2(0);
  if (movementInput.x != 0 || movementInput.y != 0) {
    trick_panel::hold(*this);
    if (Image* c = Charge.get())
      c->setFillAmount(c->fillAmount() + static_cast<float>(w.time().deltaTime) * 2.0f / 3.0f);
    const int slot = slotFor(movementInput);
    if (slot == 4) {
      w.log().info("EW");
      w.log().info(fmt::format("({:.2f}, {:.2f})", movementInput.x, movementInput.y));
    }
    if (slot != 0) tType = w.store().getInt(keys::numbered(keys::TrickSetStem, slot));
  } else {
    // Runs on every centred frame: the first sends the chosen trick, the next finds tType at 0 and
    // sets isTrick back to 0.
    trick_panel::release(*this);
  }
  trick_panel::mirrorClip(*this);
}

TV_COMPONENT(TrickF) {
  t.field("playerInput", &TrickF::playerInput);
  t.field("animCon", &TrickF::animCon);
  t.field("bnimCon", &TrickF::bnimCon);
  t.field("Character", &TrickF::Character);
  t.field("tType", &TrickF::tType);
  t.field("isTrick", &TrickF::isTrick);
  t.field("Skin", &TrickF::Skin);
  t.field("Tricks", &TrickF::Tricks);
  t.field("movementInput", &TrickF::movementInput);
  t.field("JSlider", &TrickF::JSlider);
  t.field("JCount", &TrickF::JCount);
  t.field("Fill", &TrickF::Fill);
  t.field("BG", &TrickF::BG);
  t.field("Charge", &TrickF::Charge);
  t.field("Back", &TrickF::Back);
}

}  // namespace tv
