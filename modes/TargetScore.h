#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tv {

// What a mission or survival layout asks of the player, set in the layout on its root.
class TargetScore : public Component {
 public:
  int Target = 0;
  int MissionType = 0;
  float Times = 0;  // mission seconds
  std::string Terms;
  std::string TermsJa;  // the condition text on a Japanese device; empty: Terms
};

}  // namespace tv
