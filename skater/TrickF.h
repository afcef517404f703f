#pragma once

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "skater/JumpSlider.h"
#include "skater/PlayerControll.h"
#include "skater/TrickFX.h"

namespace tv {

// The trick stick: held in one of six directions it charges and picks that direction's
// slot of the trick set; released it performs the trick.
class TrickF : public Component {
 public:
  std::unique_ptr<PlayerControll> playerInput;
  Ref<Animator> animCon;
  Ref<Animator> bnimCon;
  ObjectHandle Character;
  int tType = 0;
  int isTrick = 0;
  int Skin = 0;
  std::string Tricks;
  Vec2 movementInput{0};
  Ref<JumpSlider> JSlider;
  int JCount = 0;
  Ref<Graphic> Fill, BG;
  Ref<Image> Charge;
  Ref<Image> Back;

  void Awake() override;
  void Start() override;
  void Update() override;
  void onEnable();
  void onDisable();

  // The trick-set slot (1..6) a held stick picks, or 0 where it keeps the earlier choice.
  static int slotFor(Vec2 stick);
};

}  // namespace tv
