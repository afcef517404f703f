#include "skater/TrickF.h"

#include <fmt/format.h>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

namespace {

Image* findImage(World& w, std::string_view name) {
  GameObject* o = w.find(name);
  return o ? o->getComponent<Image>() : nullptr;
}

}  // namespace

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
  playerInput = std::make_unique<PlayerControll>(world());
  onEnable();
}

void TrickF::onEnable() {
  try {
    playerInput->Enable();
  } catch (const std::exception&) {
    world().log().info("F");
  }
}

void TrickF::onDisable() {
  try {
    playerInput->Disable();
  } catch (const std::exception&) {
    world().log().info("FW");
  }
}

void TrickF::Start() {
  World& w = world();
  Skin = w.store().getInt(keys::Skin);
  // A save without a valid skin rides skater 1, as the stat tables do.
  const int model = Skin >= 1 && Skin <= 15 ? Skin : 1;
  Character = w.find(keys::numbered("ShortPants", model));
  if (GameObject* c = Character.get()) animCon = c->getComponentInChildren<Animator>(true);
  tType = 0;
  bnimCon = gameObject().getComponent<Animator>();
  isTrick = 0;
  Charge = findImage(w, "Charge");
  if (Image* c = Charge.get()) c->setFillAmount(0);
  Back = findImage(w, "MoveJoystickBG2");
  if (Image* b = Back.get()) b->color = TrickFX::kIdle;
}

void TrickF::Update() {
  World& w = world();
  movementInput = playerInput ? playerInput->Player().Trick().ReadValue<Vec2>() : Vec2(0);
  Animator* a = animCon.get();
  if (movementInput.x != 0 || movementInput.y != 0) {
    if (JCount == 0) {
      if (Image* b = Back.get()) b->color = TrickFX::kHeld;
      JCount = 1;
    }
    if (Image* c = Charge.get())
      c->setFillAmount(c->fillAmount() + static_cast<float>(w.time().deltaTime) * 2.0f / 3.0f);
    if (a) a->SetBool("isOlie", true);
    const int slot = slotFor(movementInput);
    if (slot == 4) {
      w.log().info("EW");
      w.log().info(fmt::format("({:.2f}, {:.2f})", movementInput.x, movementInput.y));
    }
    if (slot != 0) tType = w.store().getInt(keys::numbered(keys::TrickSetStem, slot));
  } else {
    if (JCount == 1) {
      if (Image* b = Back.get()) b->color = TrickFX::kIdle;
      JCount = 0;
    }
    if (Image* c = Charge.get()) c->setFillAmount(0);
    if (tType >= 1 && tType <= 8) {
      isTrick = tType;
      if (a) a->SetInteger("isTrick", tType);
    } else if (a) {
      a->SetInteger("isTrick", 0);
    }
    tType = 0;
    if (a) a->SetBool("isOlie", false);
  }
  mirrorClip();
}

void TrickF::mirrorClip() {
  Animator* a = animCon.get();
  const int n = a ? TrickFX::trickNumber(a->currentClipName()) : 0;
  if (Animator* b = bnimCon.get()) b->SetInteger("isTrick", n);
  if (n != 0) Tricks = std::string(TrickFX::trickName(n));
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
