/*
 * Loads, saves and applies the desktop window and volume settings. Values pass from the store
 * through read into a plain struct, and from there to the store through write or to the running
 * systems through apply. Each key's default appears in both read and write, and the two must
 * agree.
 */
#include "shell/DesktopSettings.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/Store.h"

namespace tv {

namespace {

int readOr(const Store& store, std::string_view key, int absent, int low, int high) {
  // A stored 140 with limits 0 and 100 reads as 100. The default is returned as it is, without
  // clamping.
  return store.has(key) ? std::clamp(store.getInt(key), low, high) : absent;
}

// Written only when changed, so opening the screen leaves the save untouched.
void writeIfChanged(Store& store, std::string_view key, int value, int absent) {
  // An absent key compares as its default, so an untouched setting gets no key. The raw stored
  // value is compared, so a stored 140 read as 100 is replaced on the next write.
  if ((store.has(key) ? store.getInt(key) : absent) != value) store.setInt(key, value);
}

}  // namespace

DesktopSettings DesktopSettings::read(const Store& store) {
  DesktopSettings s;
  s.fullscreen = readOr(store, kFullscreenKey, 0, 0, 1) == 1;
  s.vsync = readOr(store, kVSyncKey, 1, 0, 1) == 1;
  s.music = readOr(store, kMusicKey, kMaxVolume, 0, kMaxVolume);
  s.effects = readOr(store, kEffectsKey, kMaxVolume, 0, kMaxVolume);
  return s;
}

void DesktopSettings::write(Store& store) const {
  writeIfChanged(store, kFullscreenKey, fullscreen ? 1 : 0, 0);
  writeIfChanged(store, kVSyncKey, vsync ? 1 : 0, 1);
  writeIfChanged(store, kMusicKey, std::clamp(music, 0, kMaxVolume), kMaxVolume);
  writeIfChanged(store, kEffectsKey, std::clamp(effects, 0, kMaxVolume), kMaxVolume);
}

void DesktopSettings::rememberFullscreen(Store& store, bool on) {
  writeIfChanged(store, kFullscreenKey, on ? 1 : 0, 0);
}

void DesktopSettings::applyVolumes(World& world) const {
  // The cast comes before the division, since whole numbers would turn 70 / 100 into 0 instead of
  // 0.7.
  world.system<AudioSystem>().setVolumes(static_cast<float>(music) / kMaxVolume,
                                         static_cast<float>(effects) / kMaxVolume);
}

void DesktopSettings::apply(World& world) const {
  applyVolumes(world);
  auto* render = world.findSystem<RenderSystem>();
  // Both the render system and its window may be missing; the volumes have been applied by then.
  if (Window* window = render ? render->window() : nullptr) {
    window->setFullscreen(fullscreen);
    window->setVsync(vsync);
  }
}

}  // namespace tv
