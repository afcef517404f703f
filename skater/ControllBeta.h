#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "skater/PlayerControll.h"

namespace tv {

// A rider set up like the free-skate one whose step only drives its body's velocity along
// the facing direction: the test bed for the board paints.
class ControllBeta : public Component {
 public:
  float playerSpeed = 2;
  float rotateSpeed = 0.1f;
  float gravity = 20;
  float upForce = 200;
  float chargeTime = 1;
  float speed = 60;
  int Board = 0;
  std::vector<Material> BoardsMaterials;  // one per board number
  std::unique_ptr<PlayerControll> playerInput;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
};

}  // namespace tv
