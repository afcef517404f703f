#pragma once

#include "platform/engine/Component.h"

namespace tv {

class MissionGUI;

// A grind zone of a mission layout: once the rider grinds inside it, it completes by
// itself about 30 steps later.
class Term2 : public Component {
 public:
  Ref<MissionGUI> MC;
  ObjectHandle Player;
  int Count = 0;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerStay(Collider& other) override;

 private:
  bool done_ = false;
};

}  // namespace tv
