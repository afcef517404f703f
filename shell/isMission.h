#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Where the free-coins screen was entered from, kept across scene loads: 1 from a mission
// or battle result (its back button returns to the mission), 0 from home.
class isMission : public Component {
 public:
  static inline int how = 0;
};

}  // namespace tv
