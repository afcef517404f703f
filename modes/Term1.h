#pragma once

#include "platform/engine/Component.h"

namespace tv {

class MissionGUI;

// A pass-through item of a mission layout: counts when the rider goes through it in the
// air or in a trick, not while pushing or rolling.
class Term1 : public Component {
 public:
  Ref<MissionGUI> MC;
  ObjectHandle Player;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  // The rider object ("Player") a collider belongs to, itself or through its body.
  static GameObject* riderOf(Collider& collider);
  // The referee on "MissionCanvas", or null.
  static MissionGUI* referee(World& world);

 private:
  bool taken_ = false;  // one item counts once, however many rider colliders enter together
};

}  // namespace tv
