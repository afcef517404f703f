#pragma once

#include "platform/engine/Component.h"
#include "skater/ControllLast.h"

namespace tv {

// Leans the board model into a hard carve: slides it sideways under the rider and rolls it
// with the slide, then lets it settle back.
class WakeBoard : public Component {
 public:
  float s = 0.01f;
  float init = 0;
  float temr = 0, temry = 0, temrz = 0;
  Vec3 pos{0};
  float temp = 0;
  int check = 0, checkx = 0;
  ObjectHandle Parent;
  Ref<ControllLast> cl;

  void Start() override;
  void FixedUpdate() override;

 private:
  void tilt();
  void settle();
  float wrappedX() const;
  void rest();
};

}  // namespace tv
