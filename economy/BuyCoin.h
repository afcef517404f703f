#pragma once

#include "platform/engine/Component.h"

namespace tv {

class SoundController;

// Opens and closes the coin panel "CoinAddPanel".
class BuyCoin : public Component {
 public:
  ObjectHandle BuyPanel;
  Ref<SoundController> SC;

  void Awake() override;
  void OpenPanel();
  void ClosePanel();
};

}  // namespace tv
