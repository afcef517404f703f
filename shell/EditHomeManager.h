#pragma once

#include "platform/engine/Component.h"

namespace tv {

class EditHomeManager : public Component {
 public:
  static inline int Count = 0;
};

}  // namespace tv
