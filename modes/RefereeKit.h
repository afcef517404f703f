#pragma once

// What the battle and survival referees share with each other: HUD look-ups, panels shown
// by handle and the countdown's text.

#include <string>

#include "platform/engine/World.h"

namespace tv {
class ControllLast;
}

namespace tv::referee {

template <typename T>
T* componentOn(World& world, const char* name) {
  GameObject* g = world.find(name);
  return g ? g->getComponent<T>() : nullptr;
}

inline void show(ObjectHandle& object, bool shown) {
  if (GameObject* g = object.get()) g->setActive(shown);
}

// The countdown reads whole seconds, truncated towards zero.
inline std::string secondsText(float seconds) {
  return std::to_string(static_cast<int>(seconds));
}

// Runs "ShowInterstitial" of a placement found by class name; a build without ads has none.
void showInterstitial(Ref<Component>& placement);

// The rider on "FreePlayer(Clone)", cached and looked up again once it has gone (a fallen
// rider is replaced by a new one of that name).
ControllLast* rider(World& world, Ref<ControllLast>& cached);

// A retry steps "Reload": every third one shows the restart interstitial first.
void stepReload(World& world, Ref<Component>& restartInterstitial);

// The remote switch for the rating answer's event; 1 when the holder is missing or unset.
int rateRemote(World& world);

}  // namespace tv::referee
