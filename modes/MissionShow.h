#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace tv {

// Result-panel buttons that start rewarded advertisements. The placements are found by
// object and class name, so the buttons work before (and without) the ads build.
class MissionShow : public Component {
 public:
  // The coin offer of the success panel.
  void showMissionReward();
  // The skip offer of the failure panel and the bonus offer of the bonus panel.
  void showSkipReward();
  void showBonusReward();

  // Runs `method` of the `typeName` component on the object `objectName`; false, with a
  // debug line, when either is missing.
  static bool call(World& world, std::string_view objectName, std::string_view typeName,
                   std::string_view method);
};

}  // namespace tv
