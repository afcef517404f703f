#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The "+10" popup on "CanvasGetCoin": hidden at creation, shown by each pickup. Its rise
// and fade belong to the overlay on "GetText".
class CoinTextControll : public Component {
 public:
  ObjectHandle GetText;

  void Awake() override;
  void GotIt();
};

}  // namespace tv
