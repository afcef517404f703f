#pragma once

#include "platform/engine/Component.h"

namespace tv {

class Animator;
class Text;

// The texts of the runner's "Ultra Offer" panel "MPCanvas".
class MPCanvasControll : public Component {
 public:
  Ref<Animator> mpAnim;
  Ref<Text> MPText;
  Ref<Text> UText;

  void Start() override;
  void SetAnim(int i);
};

}  // namespace tv
