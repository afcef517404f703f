#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tv {

// A first-day bonus volume in the parks: riding into it flashes the bonus text on BUI.
// From the second day of play on it removes itself.
class BonusBox : public Component {
 public:
  ObjectHandle BUI;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  // The rider's colliders inside the box: it comes in with several, and is in once.
  int riderColliders_ = 0;
};

}  // namespace tv
