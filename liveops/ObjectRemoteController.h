#pragma once

#include "platform/engine/Component.h"

namespace tv {

class RemoteConfigService;

// Keeps the remote "Object" switch; with 2 its object is removed on the next frame.
class ObjectRemoteController : public Component {
 public:
  RemoteConfigService* remoteConfig = nullptr;
  int ObjectRemote = 0;
  void Start() override;
  void Update() override;
};

}  // namespace tv
