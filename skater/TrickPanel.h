#pragma once

// What the two trick panels, TrickF (the stick) and TrickFX (the charge button), do alike.
// Each keeps its own fields, since content and the field dumps name them per class, so
// these work on either panel.

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "shell/Keys.h"
#include "skater/PlayerControll.h"
#include "skater/TrickFX.h"

namespace tv::trick_panel {

inline Image* findImage(World& w, std::string_view name) {
  GameObject* o = w.find(name);
  return o ? o->getComponent<Image>() : nullptr;
}

// Creation: the panel's own wrapper, enabled at once.
template <typename Panel>
void create(Panel& p) {
  p.playerInput = std::make_unique<PlayerControll>(p.world());
  p.onEnable();
}

template <typename Panel>
void enable(Panel& p) {
  try {
    p.playerInput->Enable();
  } catch (const std::exception&) {
    p.world().log().info("F");
  }
}

template <typename Panel>
void disable(Panel& p) {
  try {
    p.playerInput->Disable();
  } catch (const std::exception&) {
    p.world().log().info("FW");
  }
}

// The start both panels share: the chosen skater's animator, the board's, and the idle
// charge gauge.
template <typename Panel>
void start(Panel& p) {
  World& w = p.world();
  p.Skin = w.store().getInt(keys::Skin);
  // A save without a valid skin rides skater 1, as the stat tables do.
  const int model = p.Skin >= 1 && p.Skin <= 15 ? p.Skin : 1;
  p.Character = w.find(keys::numbered("ShortPants", model));
  if (GameObject* c = p.Character.get()) p.animCon = c->getComponentInChildren<Animator>(true);
  p.tType = 0;
  p.bnimCon = p.gameObject().template getComponent<Animator>();
  p.isTrick = 0;
  p.Charge = findImage(w, "Charge");
  if (Image* c = p.Charge.get()) c->setFillAmount(0);
  p.Back = findImage(w, "MoveJoystickBG2");
  if (Image* b = p.Back.get()) b->color = TrickFX::kIdle;
}

// Stick or button held: the back plate shows it once, and the skater crouches.
template <typename Panel>
void hold(Panel& p) {
  if (p.JCount == 0) {
    if (Image* b = p.Back.get()) b->color = TrickFX::kHeld;
    p.JCount = 1;
  }
  if (Animator* a = p.animCon.get()) a->SetBool("isOlie", true);
}

// Stick or button let go: the plate goes idle (true when it was showing a hold), the gauge
// empties and the chosen trick, if any, goes to the skater.
template <typename Panel>
bool release(Panel& p) {
  bool wasHeld = false;
  if (p.JCount == 1) {
    if (Image* b = p.Back.get()) b->color = TrickFX::kIdle;
    p.JCount = 0;
    wasHeld = true;
  }
  if (Image* c = p.Charge.get()) c->setFillAmount(0);
  Animator* a = p.animCon.get();
  if (p.tType >= 1 && p.tType <= 8) {
    p.isTrick = p.tType;
    if (a) a->SetInteger("isTrick", p.tType);
  } else if (a) {
    a->SetInteger("isTrick", 0);
  }
  p.tType = 0;
  if (a) a->SetBool("isOlie", false);
  return wasHeld;
}

// The board's animator follows the skater's trick clip, and its name is kept for display.
template <typename Panel>
void mirrorClip(Panel& p) {
  Animator* a = p.animCon.get();
  const int n = a ? TrickFX::trickNumber(a->currentClipName()) : 0;
  if (Animator* b = p.bnimCon.get()) b->SetInteger("isTrick", n);
  if (n != 0) p.Tricks = std::string(TrickFX::trickName(n));
}

}  // namespace tv::trick_panel
