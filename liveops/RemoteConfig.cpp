/*
 * Sets the fetched switches to 1, registers the same defaults with the service and starts a fetch
 * whose callback copies the values into the fields. Mission, Shooting, Spin and Rate are filled
 * this way; the other switches are only exposed as fields here.
 */
#include "liveops/RemoteConfig.h"

#include "platform/engine/World.h"
#include "platform/services/RemoteConfigService.h"

namespace tv {

namespace {
// Only the listed variants are taken; anything else leaves the switch as it is.
void takeSwitch(World& world, const char* key, int& field, int64_t value) {
  // The test is made on the full 64-bit value, before the cast: 4294967297 would narrow to 1 but
  // is refused here.
  if (value == 1 || value == 2)
    field = static_cast<int>(value);
  else
    world.log().info(fmt::format("remote '{}' = {} is not a variant; kept {}", key, value, field));
}
}  // namespace

void RemoteConfig::Start() {
  MissionRemote = ShootingRemote = SpinRemote = RateRemote = 1;
  remoteConfig = &world().system<RemoteConfigService>();
  remoteConfig->setDefaults({{"Mission", 1}, {"Shooting", 1}, {"Spin", 1}, {"Rate", 1}});
  FetchData();
}

void RemoteConfig::FetchData() {
  // FetchData is also exposed by name, so it may run before Start has set the pointer.
  if (!remoteConfig) remoteConfig = &world().system<RemoteConfigService>();
  const ObjectHandle self = gameObject().handle();
  remoteConfig->fetch([self, this](bool) {
    if (self) FetchComplete();  // the holder may be gone by the time the fetch ends
  });
}

void RemoteConfig::FetchComplete() {
  // The callback ignores the fetch's result flag, so this also runs after a failed fetch.
  remoteConfig->activate();
  World& w = world();
  takeSwitch(w, "Mission", MissionRemote, remoteConfig->getLong("Mission"));
  takeSwitch(w, "Shooting", ShootingRemote, remoteConfig->getLong("Shooting"));
  takeSwitch(w, "Spin", SpinRemote, remoteConfig->getLong("Spin"));
  takeSwitch(w, "Rate", RateRemote, remoteConfig->getLong("Rate"));
}

TV_COMPONENT(RemoteConfig) {
  t.field("MissionRemote", &RemoteConfig::MissionRemote);
  t.field("AdsRemote", &RemoteConfig::AdsRemote);
  t.field("StageRemote", &RemoteConfig::StageRemote);
  t.field("SPRemote", &RemoteConfig::SPRemote);
  t.field("DesRemote", &RemoteConfig::DesRemote);
  t.field("RevRemote", &RemoteConfig::RevRemote);
  t.field("SpeedRemote", &RemoteConfig::SpeedRemote);
  t.field("ShootingRemote", &RemoteConfig::ShootingRemote);
  t.field("SpinRemote", &RemoteConfig::SpinRemote);
  t.field("RateRemote", &RemoteConfig::RateRemote);
  t.method("FetchData", &RemoteConfig::FetchData);
}

}  // namespace tv
