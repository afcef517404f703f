/*
 * Runs the charge button: pointer events, the key and the pad button all lead to trickB on a press
 * and ButtonUpdate on a release. trickB sets cflag and loads tType from the current slot, and
 * ButtonUpdate clears cflag, sends the trick and steps tcount. FixedUpdate reads cflag to decide
 * between filling the gauge and resetting it. The trick table here also serves the shared panel
 * code, which turns clip names into numbers.
 */
#include "skater/TrickFX.h"

#include <array>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "skater/TrickPanel.h"

namespace tv {

namespace {

struct TrickRow {
  std::string_view clip, name;
};
// The row order is the numbering: row 1, KickFlip, is trick 2. Moving a row changes the number
// sent to the board's animator, and adding one needs the limit of 8 raised in the lookups below.
constexpr std::array<TrickRow, 8> kTricks{{{"Olie", "OLIE"},
                                           {"KickFlip", "KICK FLIP"},
                                           {"NoseGrab", "NOSE GRAB"},
                                           {"PopShove", "POP SHOVE"},
                                           {"Stiffy", "STIFFY"},
                                           {"ForwardFlip", "FORWARD FLIP"},
                                           {"MelonGrab", "MELON GRAB"},
                                           {"SuperDude", "SUPER DUDE"}}};

}  // namespace

const Color TrickFX::kIdle{59 / 255.0f, 56 / 255.0f, 56 / 255.0f, 89 / 255.0f};
const Color TrickFX::kHeld{59 / 255.0f, 56 / 255.0f, 56 / 255.0f, 24 / 255.0f};

int TrickFX::trickNumber(std::string_view clip) {
  for (size_t i = 0; i < kTricks.size(); ++i)
    if (kTricks[i].clip == clip) return static_cast<int>(i) + 1;
  return 0;
}

// The range test comes before the subtraction, so 0 or a negative number gives an empty view and
// never becomes an index.
std::string_view TrickFX::trickClip(int number) {
  return number >= 1 && number <= 8 ? kTricks[static_cast<size_t>(number - 1)].clip : "";
}

std::string_view TrickFX::trickName(int number) {
  return number >= 1 && number <= 8 ? kTricks[static_cast<size_t>(number - 1)].name : "";
}

void TrickFX::Awake() {
  trick_panel::create(*this);
}

void TrickFX::onEnable() {
  trick_panel::enable(*this);
}

void TrickFX::onDisable() {
  trick_panel::disable(*this);
}

void TrickFX::Start() {
  World& w = world();
  tbutton = w.find("ChargeButton");
  // Without a ChargeButton object the trigger stays empty, and the panel still works from the key
  // and the pad.
  if (GameObject* b = tbutton.get()) eventTrigger = &b->addComponent<EventTrigger>();
  trick_panel::start(*this);
  if (EventTrigger* e = eventTrigger.get()) {
    e->add(PointerEventType::PointerDown, *this, [this](const PointerEvent&) { trickB(); });
    e->add(PointerEventType::PointerUp, *this, [this](const PointerEvent&) { ButtonUpdate(); });
  }
}

void TrickFX::Update() {
  const InputDevices& in = world().input();
  // The pad set tells only what is held now, so comparing it with padHeld_ from the last frame
  // finds the press and the release. padHeld_ must therefore be updated last.
  const bool pad = in.buttonsHeld.count(kChargePadButton) > 0;
  if (in.keysPressedThisFrame.count(kChargeKey) || (pad && !padHeld_)) trickB();
  if (in.keysReleasedThisFrame.count(kChargeKey) || (!pad && padHeld_)) ButtonUpdate();
  padHeld_ = pad;
}

void TrickFX::FixedUpdate() {
  World& w = world();
  // Missing references are looked up again on each step, so objects that appear after Start are
  // still picked up.
  if (!Charge) Charge = trick_panel::findImage(w, "Charge");
  if (!animCon)
    if (GameObject* c = Character.get()) animCon = c->getComponentInChildren<Animator>(true);
  const float dt = static_cast<float>(w.time().fixedDeltaTime);
  if (cflag == 1) {
    // Two thirds per second: a step of 0.02 s adds about 0.0133, so going from 0 to 1 takes 75
    // steps, or 1.5 seconds.
    if (Image* c = Charge.get()) c->setFillAmount(c->fillAmount() + dt * 2.0f / 3.0f);
    return;
  }
  if (Image* c = Charge.get()) c->setFillAmount(0);
  // The trick number that a release sent lasts only until this next physics step.
  if (Animator* a = animCon.get()) a->SetInteger("isTrick", 0);
  tType = 0;
  trick_panel::mirrorClip(*this);
}

void TrickFX::trickB() {
  cflag = 1;
  trick_panel::hold(*this);
  // tcount 0 to 5 reads slots 1 to 6; a larger value leaves tType as it was.
  if (tcount <= 5) tType = world().store().getInt(keys::numbered(keys::TrickSetStem, tcount + 1));
}

// A second release with no press in between finds JCount at 0, so tcount stays put and no slot is
// skipped.
void TrickFX::ButtonUpdate() {
  world().log().info("fess");
  cflag = 0;
  // Each press that showed on the plate moves on to the next slot of the set.
  if (trick_panel::release(*this)) tcount = tcount >= 5 ? 0 : tcount + 1;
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
