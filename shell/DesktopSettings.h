#pragma once

#include <string_view>

namespace tv {

class Store;
class World;

// What a desktop player sets beside the game's own sound switch: the window and the two
// volumes. Kept in the saved progress under keys of their own; an absent key reads as the
// default, so older saves start windowed, with v-sync and at full volume.
struct DesktopSettings {
  static constexpr std::string_view kFullscreenKey = "DesktopFullscreen";
  static constexpr std::string_view kVSyncKey = "DesktopVSync";
  static constexpr std::string_view kMusicKey = "DesktopMusic";      // 0..100
  static constexpr std::string_view kEffectsKey = "DesktopEffects";  // 0..100
  static constexpr int kMaxVolume = 100;

  bool fullscreen = false;
  bool vsync = true;
  int music = kMaxVolume;
  int effects = kMaxVolume;

  // Values out of range (a hand-edited save) are held to it.
  static DesktopSettings read(const Store& store);
  void write(Store& store) const;
  // Volumes to the audio system; the window, when there is one, to fullscreen and v-sync.
  void apply(World& world) const;
  void applyVolumes(World& world) const;
  // F11 changes the window behind the settings' back; its state is kept all the same.
  static void rememberFullscreen(Store& store, bool on);
};

}  // namespace tv
