#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A skip button's target: asks the kept "SkipReward" for its ad.
class SkipShow : public Component {
 public:
  void showSkipReward();
};

}  // namespace tv
