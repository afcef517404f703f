#pragma once

#include "platform/engine/Component.h"
#include "shell/SoundController.h"

namespace tv {

// The drone's shot: homes on the turret it picked at firing (the only one, or the nearest
// of those near the drone) and destroys it. Outside survival it bursts on anything else
// it touches; in survival it flies through.
class Homing : public Component {
 public:
  float speed = 2;
  ObjectHandle Target;
  int life = 200;
  Ref<SoundController> SC;
  int b = 0;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
