#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Keeps its object alive across scene loads; a copy in a later scene removes itself.
class DontDest5 : public Component {
 public:
  static inline Ref<DontDest5> instance;
  void Awake() override;
};

}  // namespace tv
