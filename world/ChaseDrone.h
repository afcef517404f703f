#pragma once

#include "platform/engine/Component.h"
#include "shell/SoundController.h"

namespace tv {

// The companion drone: once its pickup enables it, it rides as the rider's child at
// `distance` and fires "Bullet" on the "Shoot" button (or the X key, or the pad's west
// button). The rider spawner detaches it before a fallen rider goes; it then finds the
// new one.
class ChaseDrone : public Component {
 public:
  ObjectHandle Target;
  Vec3 distance{4, 3, 3};
  int count = 0;
  Ref<SoundController> SC;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  void shoot();

 private:
  void attach(GameObject& rider);
  bool padHeld_ = false;
};

}  // namespace tv
