#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tv {

// The stage builder of the "Survival" scene: loads the layout of the survival stage in
// play, or the scene's replay layout. Past the last layout it lays out an open plaza and
// shows the all-cleared notice instead of an empty scene.
class SurvivalController : public Component {
 public:
  int isClear = 0;
  int now = 0;
  int PorM = 0;
  int mr = 0;
  // The layout template: set in the scene for a replay, else the one loaded.
  std::string Stage;
  // Shown when every layout is cleared, over the plaza template `ClearedPark`.
  ObjectHandle Cleared;
  std::string ClearedPark = "XXAll";

  void Awake() override;

  // The layout template of survival stage `sow` + 1.
  static std::string layoutName(int sow) { return "XX" + std::to_string(sow + 1); }

 private:
  void build(const std::string& layout);
  void showAllCleared();
};

}  // namespace tv
