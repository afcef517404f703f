#include "shell/SettingsController.h"

#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "shell/Keys.h"
#include "shell/SoundLookup.h"

namespace tv {

namespace {

constexpr Color kChosen{0.9490196f, 0.9490196f, 0.9490196f, 1};
constexpr Color kOther{0.54901963f, 0.54901963f, 0.54901963f, 1};

void paint(const ObjectHandle& button, const Color& color) {
  if (GameObject* g = button.get())
    if (auto* image = g->getComponent<Image>()) image->color = color;
}

}  // namespace

void SettingsController::Awake() {
  SoundOn = world().find("SoundOn");
  SoundOff = world().find("SoundOff");
  PPPanel = world().find("PPPanel");
  if (GameObject* g = PPPanel.get()) g->setActive(false);
  highlight(world().store().getInt(keys::SE) == 0);
}

void SettingsController::highlight(bool on) {
  paint(SoundOn, on ? kChosen : kOther);
  paint(SoundOff, on ? kOther : kChosen);
}

void SettingsController::SoundOnAc() {
  Store& store = world().store();
  if (store.getInt(keys::SE) != 1) return;  // already on: the music is not restarted
  store.setInt(keys::SE, 0);
  cue(world(), sc_, &SoundController::Play);
  highlight(true);
}

void SettingsController::SoundOffAc() {
  // Pause first, while "SE" still lets the cue through.
  cue(world(), sc_, &SoundController::Pause);
  world().store().setInt(keys::SE, 1);
  highlight(false);
}

void SettingsController::openPP() {
  if (GameObject* g = PPPanel.get()) g->setActive(true);
}

void SettingsController::closePP() {
  if (GameObject* g = PPPanel.get()) g->setActive(false);
}

TV_COMPONENT(SettingsController) {
  t.field("PPPanel", &SettingsController::PPPanel);
  t.field("SoundOn", &SettingsController::SoundOn);
  t.field("SoundOff", &SettingsController::SoundOff);
  t.method("SoundOnAc", &SettingsController::SoundOnAc);
  t.method("SoundOffAc", &SettingsController::SoundOffAc);
  t.method("openPP", &SettingsController::openPP);
  t.method("closePP", &SettingsController::closePP);
}

}  // namespace tv
