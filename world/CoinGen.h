#pragma once

#include "platform/engine/Component.h"
#include "world/BoxGen.h"

namespace tv {

// A box of the field: a drone shot bursts coins out of it and another box appears
// somewhere; the box itself stays.
class CoinGen : public Component {
 public:
  Ref<BoxGen> BG;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
