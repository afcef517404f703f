/*
 * Drives the settings screen from two sources of state: the saved "SE" flag for sound on or off,
 * and a DesktopSettings copy for fullscreen, v-sync and volumes. Each desktop control changes that
 * copy and then goes through changed(), which saves it, applies it and redraws the rows.
 * Fullscreen can also change outside this screen, so Update compares the copy with the window and
 * redraws on a difference. The sound buttons bypass DesktopSettings, and their order of saving and
 * cueing matters because SoundController ignores cues while "SE" is nonzero.
 */
#include "shell/SettingsController.h"

#include <algorithm>

#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"
#include "shell/SoundLookup.h"

namespace tv {

namespace {

// Greys of 242 and 140 out of 255: the button of the current state is the lighter one.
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
  // "SE" is inverted, so 0 highlights the on button.
  highlight(world().store().getInt(keys::SE) == 0);
  fullscreenValue = world().find("FullscreenValue");
  vsyncValue = world().find("VSyncValue");
  musicSlider = world().find("MusicSlider");
  effectsSlider = world().find("EffectsSlider");
  desktop_ = DesktopSettings::read(world().store());
  // Must follow the read: without a window, fullscreenNow() returns the value just loaded. With
  // one, the window's real state replaces the saved value.
  desktop_.fullscreen = fullscreenNow();
  showDesktop();
}

void SettingsController::Update() {
  // Redraws only on a difference and does not save, as the change was not made here.
  if (fullscreenNow() == desktop_.fullscreen) return;
  desktop_.fullscreen = fullscreenNow();
  showDesktop();
}

bool SettingsController::fullscreenNow() const {
  auto* render = world().findSystem<RenderSystem>();
  const Window* window = render ? render->window() : nullptr;
  return window ? window->fullscreen() : desktop_.fullscreen;
}

void SettingsController::toggleFullscreen() {
  // Starts from the window's state rather than the copy, so a toggle right after F11 still flips
  // what the player sees.
  desktop_.fullscreen = !fullscreenNow();
  changed();
}

void SettingsController::toggleVSync() {
  desktop_.vsync = !desktop_.vsync;
  changed();
}

void SettingsController::setMusicVolume(int volume) {
  // The step buttons can ask for a value outside the range: at 5, musicDown requests -5 and 0 is
  // kept.
  desktop_.music = std::clamp(volume, 0, DesktopSettings::kMaxVolume);
  changed();
}

void SettingsController::setEffectsVolume(int volume) {
  desktop_.effects = std::clamp(volume, 0, DesktopSettings::kMaxVolume);
  changed();
}

// The one path for changes made on this screen. The rows are redrawn last, so a clamped volume
// also moves its slider to the value really kept.
void SettingsController::changed() {
  desktop_.write(world().store());
  desktop_.apply(world());
  showDesktop();
}

void SettingsController::showDesktop() {
  const bool ja = world().device().language() == Device::Language::Japanese;
  auto say = [ja](const ObjectHandle& h, bool on) {
    if (GameObject* g = h.get())
      if (auto* text = g->getComponent<Text>())
        text->text = on ? (ja ? "オン" : "ON") : (ja ? "オフ" : "OFF");
  };
  say(fullscreenValue, desktop_.fullscreen);
  say(vsyncValue, desktop_.vsync);
  // Without notifying, or the slider would write back what it was just given.
  auto place = [](const ObjectHandle& h, int volume) {
    // A row whose object or component is missing is skipped, so a scene may leave some out.
    if (GameObject* g = h.get())
      if (auto* slider = g->getComponent<Slider>())
        slider->setValueWithoutNotify(static_cast<float>(volume));
  };
  place(musicSlider, desktop_.music);
  place(effectsSlider, desktop_.effects);
}

void SettingsController::highlight(bool on) {
  paint(SoundOn, on ? kChosen : kOther);
  paint(SoundOff, on ? kOther : kChosen);
}

void SettingsController::SoundOnAc() {
  Store& store = world().store();
  if (store.getInt(keys::SE) != 1) return;  // already on: the music is not restarted
  // Cleared before the cue, or SoundController would still see sound as off and drop the Play.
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
  t.field("fullscreenValue", &SettingsController::fullscreenValue);
  t.field("vsyncValue", &SettingsController::vsyncValue);
  t.field("musicSlider", &SettingsController::musicSlider);
  t.field("effectsSlider", &SettingsController::effectsSlider);
  t.method("toggleFullscreen", &SettingsController::toggleFullscreen);
  t.method("toggleVSync", &SettingsController::toggleVSync);
  t.method("setMusicVolume", &SettingsController::setMusicVolume);
  t.method("setEffectsVolume", &SettingsController::setEffectsVolume);
  t.method("musicDown", &SettingsController::musicDown);
  t.method("musicUp", &SettingsController::musicUp);
  t.method("effectsDown", &SettingsController::effectsDown);
  t.method("effectsUp", &SettingsController::effectsUp);
}

}  // namespace tv
