#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Fades, locks or lets the pointer through a whole UI subtree at once.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;    // buttons and sliders below ignore the pointer when false
  bool blocksRaycasts = true;  // when false the pointer passes through to what is behind

  // False when this or any group above an object is not interactable.
  static bool allowsInteraction(const GameObject& object);
};

}  // namespace tv
