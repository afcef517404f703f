#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The no-internet notice "Network": shown as soon as the device loses reachability; only
// the retry button hides it again.
class NetWorkError : public Component {
 public:
  ObjectHandle NoNet;

  void Awake() override;
  void Update() override;
  void Retry();
};

}  // namespace tv
