#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tv {

// The stage list's way into the extra stages, ridden by the analog riders. They are played
// as replays of stage numbers past the numbered course ("PorM" 1, "Mission" 101 and 102),
// so a clear there never moves the stage progress on.
class ExtraStageEntry : public Component {
 public:
  static constexpr int kFirst = 101;
  static constexpr int kCount = 2;

  // 1: the drift stage, 2: the glide stage.
  void ToExtra(int which);

  // The scene of extra stage `which`; empty for any other number.
  static std::string sceneOf(int which);
};

}  // namespace tv
