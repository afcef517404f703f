#pragma once

#include "platform/engine/World.h"
#include "shell/SoundController.h"

namespace tv {

// The sound controller on the kept "BGMManager", or null when the scene runs without one.
inline SoundController* findSoundController(World& world) {
  GameObject* g = world.find("BGMManager");
  return g ? g->getComponent<SoundController>() : nullptr;
}

// A cached reference, looked up again once it has gone missing.
inline SoundController* soundController(World& world, Ref<SoundController>& cached) {
  if (!cached) cached = findSoundController(world);
  return cached.get();
}

// Runs one cue when there is a controller to run it.
inline void cue(World& world, Ref<SoundController>& cached, void (SoundController::*op)()) {
  if (SoundController* sc = soundController(world, cached)) (sc->*op)();
}

}  // namespace tv
