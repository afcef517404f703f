#pragma once

#include "platform/engine/Component.h"

namespace tv {

class SoundController;

// The no-internet notice "Network": shown as soon as the device loses reachability. The
// retry button hides it once the device is reachable again; the close button hides it
// for the rest of this loss, so an offline player can go on playing.
class NetWorkError : public Component {
 public:
  ObjectHandle NoNet;

  void Awake() override;
  void Update() override;
  void Retry();
  void Close();

 private:
  bool closed_ = false;
};

}  // namespace tv
