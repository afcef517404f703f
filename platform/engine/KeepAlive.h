#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace tv {

// The keep-alive singleton pattern: the first living instance marks its object as
// surviving scene loads; a later copy destroys its own object at once, before the rest
// of that object wakes. Returns true when `self` is the kept instance.
template <typename T>
bool keepFirstInstance(T& self, Ref<T>& instance) {
  if (instance && instance.get() != &self) {
    self.world().destroy(self.gameObject());
    return false;
  }
  instance = &self;
  self.world().dontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace tv
