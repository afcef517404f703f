#pragma once

#include "platform/engine/Component.h"

namespace tv {

class RemoteConfigService;

// Holder of the remote switches on the object "RemoteConfig"; readers find it by name and
// read the fields. Fetched switches start at 1 and change at most once, when the fetch ends.
class RemoteConfig : public Component {
 public:
  RemoteConfigService* remoteConfig = nullptr;
  int MissionRemote = 1;
  int AdsRemote = 0;
  int StageRemote = 0;
  int SPRemote = 0;
  int DesRemote = 0;
  int RevRemote = 0;
  int SpeedRemote = 0;
  int ShootingRemote = 1;
  int SpinRemote = 1;
  int RateRemote = 1;

  void Start() override;
  void FetchData();

 private:
  void FetchComplete();
};

}  // namespace tv
