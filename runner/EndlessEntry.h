#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The button into the endless run from the runner's stage list.
class EndlessEntry : public Component {
 public:
  void ToEndless();
};

}  // namespace tv
