#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace tv {

// The special offer's texts; the canvas may lack some of them. Written once, at creation, in the
// device's language.
class SPOffetText : public Component {
 public:
  Ref<Text> SP, GetT, CoinT, ChangeT, YesT;

  void Awake() override;
};

}  // namespace tv
