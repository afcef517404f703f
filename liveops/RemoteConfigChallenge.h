#pragma once

#include "platform/engine/Component.h"

namespace tv {

class RemoteConfigService;

// Removes its object when the remote "Challenge" switch is 2.
class RemoteConfigChallenge : public Component {
 public:
  RemoteConfigService* remoteConfig = nullptr;
  void Start() override;
};

}  // namespace tv
