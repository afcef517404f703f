#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace tv {

// The stage builder of the "Mission" scene: loads the layout of the mission in play and
// shows the sky of its part of the list.
class MissionController : public Component {
 public:
  int isClear = 0;
  int now = 0;
  int PorM = 0;
  int mr = 0;
  ObjectHandle Stage;
  // Sky objects of the scene, one shown per layout.
  ObjectHandle sky1, sky2, sky3;

  void Awake() override;

  // The remote layout switch; 1 (the first layout) when the holder is missing or unset.
  static int missionRemote(World& world);
  // The layout number the mission with this index loads.
  static int layoutOf(int mission, int remote) {
    return mission == 4 && remote != 1 ? 55 : mission;
  }

 private:
  void showSky();
  // Hazards come from templates named by the layout's "Spawn" spots, so a layout can name
  // one that this build does not have.
  void spawnHazards(GameObject& stage);
  static void collectSpots(GameObject& object, std::vector<GameObject*>& spots);
};

}  // namespace tv
