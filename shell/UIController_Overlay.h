#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tv {

class RectTransform;

// A screen-space text that rises above the rider (the coin popup): one rise from 1.4 to
// 1.6 units over the rider's head, then it waits hidden until `flag` is set to 0 again.
class UIController_Overlay : public Component {
 public:
  Vec3 offset{0, 1.4f, 0};
  int flag = 0;  // 0 rising, 1 finished and hidden
  int cc = 0;    // 1 once the show animation started for this rise

  void Awake() override;
  void FixedUpdate() override;

 private:
  void setOut(bool out);

  ObjectHandle targetTfm;
  Ref<RectTransform> myRectTfm;
};

}  // namespace tv
