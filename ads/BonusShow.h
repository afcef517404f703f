#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A bonus button's target: asks the kept "BonusReward" for its ad.
class BonusShow : public Component {
 public:
  void showBonusReward();
};

}  // namespace tv
