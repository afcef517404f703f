#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace tv {

// The first object named `name` anywhere below `root`, active or not: the service's own
// dialogs and cards find their parts so, whatever nesting the template gives them.
inline GameObject* findDescendant(const GameObject& root, std::string_view name) {
  for (GameObject* child : root.transform().children()) {
    if (child->name() == name) return child;
    if (GameObject* g = findDescendant(*child, name)) return g;
  }
  return nullptr;
}

}  // namespace tv
