#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The rider's front ground sensor (a trigger on "FrontForwa"). flagL reads 0 while it
// touches anything but pickups and pools, 1 once it leaves a contact.
class isLandCheck : public Component {
 public:
  int flagL = 1;

  void Awake() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tv
