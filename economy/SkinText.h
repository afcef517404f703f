#pragma once

#include "platform/engine/Component.h"

namespace tv {

class Text;

// The skater buy button's label in the device language.
class SkinText : public Component {
 public:
  Ref<Text> GetText;

  void Awake() override;
};

}  // namespace tv
