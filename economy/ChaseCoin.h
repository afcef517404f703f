#pragma once

#include "platform/engine/Component.h"

namespace tv {

class CoinTextControll;
class UIController_Overlay;

// A coin pickup that homes in on the rider and pays 10 into the main wallet on touch.
class ChaseCoin : public Component {
 public:
  ObjectHandle Target;
  float speed = 1;  // world units per physics step
  Ref<CoinTextControll> CC;
  Ref<UIController_Overlay> UO;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
