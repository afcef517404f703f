#pragma once

#include <string_view>

#include "platform/engine/World.h"

namespace tv {

// The first object of the scene with this name, hidden or not: the stage's panels wait
// hidden until the run calls them up.
inline GameObject* findInScene(World& world, std::string_view name) {
  if (GameObject* g = world.find(name)) return g;
  struct Walk {
    static GameObject* in(GameObject& o, std::string_view name) {
      if (o.name() == name) return &o;
      for (GameObject* child : o.transform().children())
        if (GameObject* g = in(*child, name)) return g;
      return nullptr;
    }
  };
  for (GameObject* root : world.roots())
    if (GameObject* g = Walk::in(*root, name)) return g;
  return nullptr;
}

}  // namespace tv
