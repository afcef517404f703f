#include "skater/TrickFX.h"

#include <array>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

namespace {

struct TrickRow {
  std::string_view clip, name;
};
constexpr std::array<TrickRow, 8> kTricks{{{"Olie", "OLIE"},
                                           {"KickFlip", "KICK FLIP"},
                                           {"NoseGrab", "NOSE GRAB"},
                                           {"PopShove", "POP SHOVE"},
                                           {"Stiffy", "STIFFY"},
                                           {"ForwardFlip", "FORWARD FLIP"},
                                           {"MelonGrab", "MELON GRAB"},
                                           {"SuperDude", "SUPER DUDE"}}};

Image* findImage(World& w, std::string_view name) {
  GameObject* o = w.find(name);
  return o ? o->getComponent<Image>() : nullptr;
}

}  // namespace

const Color TrickFX::kIdle{59 / 255.0f, 56 / 255.0f, 56 / 255.0f, 89 / 255.0f};
const Color TrickFX::kHeld{59 / 255.0f, 56 / 255.0f, 56 / 255.0f, 24 / 255.0f};

int TrickFX::trickNumber(std::string_view clip) {
  for (size_t i = 0; i < kTricks.size(); ++i)
    if (kTricks[i].clip == clip) return static_cast<int>(i) + 1;
  return 0;
}

std::string_view TrickFX::trickClip(int number) {
  return number >= 1 && number <= 8 ? kTricks[static_cast<size_t>(number - 1)].clip : "";
}

std::string_view TrickFX::trickName(int number) {
  return number >= 1 && number <= 8 ? kTricks[static_cast<size_t>(number - 1)].name : "";
}

void TrickFX::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  onEnable();
}

void TrickFX::onEnable() {
  try {
    playerInput->Enable();
  } catch (const std::exception&) {
    world().log().info("F");
  }
}

void TrickFX::onDisable() {
  try {
    playerInput->Disable();
  } catch (const std::exception&) {
    world().log().info("FW");
  }
}

void TrickFX::Start() {
  World& w = world();
  tbutton = w.find("ChargeButton");
  if (GameObject* b = tbutton.get()) eventTrigger = &b->addComponent<EventTrigger>();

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
  if (Image* b = Back.get()) b->color = kIdle;

  if (EventTrigger* e = eventTrigger.get()) {
    e->add(PointerEventType::PointerDown, *this, [this](const PointerEvent&) { trickB(); });
    e->add(PointerEventType::PointerUp, *this, [this](const PointerEvent&) { ButtonUpdate(); });
  }
}

void TrickFX::Update() {
  const InputDevices& in = world().input();
  const bool pad = in.buttonsHeld.count(kChargePadButton) > 0;
  if (in.keysPressedThisFrame.count(kChargeKey) || (pad && !padHeld_)) trickB();
  if (in.keysReleasedThisFrame.count(kChargeKey) || (!pad && padHeld_)) ButtonUpdate();
  padHeld_ = pad;
}

void TrickFX::FixedUpdate() {
  World& w = world();
  if (!Charge) Charge = findImage(w, "Charge");
  if (!animCon)
    if (GameObject* c = Character.get()) animCon = c->getComponentInChildren<Animator>(true);
  const float dt = static_cast<float>(w.time().fixedDeltaTime);
  if (cflag == 1) {
    if (Image* c = Charge.get()) c->setFillAmount(c->fillAmount() + dt * 2.0f / 3.0f);
    return;
  }
  if (Image* c = Charge.get()) c->setFillAmount(0);
  if (Animator* a = animCon.get()) a->SetInteger("isTrick", 0);
  tType = 0;
  mirrorClip();
}

void TrickFX::mirrorClip() {
  Animator* a = animCon.get();
  const int n = a ? trickNumber(a->currentClipName()) : 0;
  if (Animator* b = bnimCon.get()) b->SetInteger("isTrick", n);
  if (n != 0) Tricks = std::string(trickName(n));
}

void TrickFX::trickB() {
  cflag = 1;
  if (JCount == 0) {
    if (Image* b = Back.get()) b->color = kHeld;
    JCount = 1;
  }
  if (Animator* a = animCon.get()) a->SetBool("isOlie", true);
  if (tcount <= 5) tType = world().store().getInt(keys::numbered(keys::TrickSetStem, tcount + 1));
}

void TrickFX::ButtonUpdate() {
  world().log().info("fess");
  cflag = 0;
  if (JCount == 1) {
    if (Image* b = Back.get()) b->color = kIdle;
    JCount = 0;
    tcount = tcount >= 5 ? 0 : tcount + 1;
  }
  if (Image* c = Charge.get()) c->setFillAmount(0);
  Animator* a = animCon.get();
  if (tType >= 1 && tType <= 8) {
    isTrick = tType;
    if (a) a->SetInteger("isTrick", tType);
  } else if (a) {
    a->SetInteger("isTrick", 0);
  }
  tType = 0;
  if (a) a->SetBool("isOlie", false);
}

TV_COMPONENT(TrickFX) {
  t.field("playerInput", &TrickFX::playerInput);
  t.field("animCon", &TrickFX::animCon);
  t.field("bnimCon", &TrickFX::bnimCon);
  t.field("Character", &TrickFX::Character);
  t.field("tType", &TrickFX::tType);
  t.field("isTrick", &TrickFX::isTrick);
  t.field("Skin", &TrickFX::Skin);
  t.field("Tricks", &TrickFX::Tricks);
  t.field("movementInput", &TrickFX::movementInput);
  t.field("JSlider", &TrickFX::JSlider);
  t.field("JCount", &TrickFX::JCount);
  t.field("Fill", &TrickFX::Fill);
  t.field("BG", &TrickFX::BG);
  t.field("Charge", &TrickFX::Charge);
  t.field("Back", &TrickFX::Back);
  t.field("tcount", &TrickFX::tcount);
  t.field("tbutton", &TrickFX::tbutton);
  t.field("eventTrigger", &TrickFX::eventTrigger);
  t.field("ccount", &TrickFX::ccount);
  t.field("cflag", &TrickFX::cflag);
  t.method("trickB", &TrickFX::trickB);
  t.method("ButtonUpdate", &TrickFX::ButtonUpdate);
}

}  // namespace tv
