// The remote-value parser, through the service as the game uses it: a fetched document,
// activated and read.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/World.h"
#include "platform/services/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto source = tv::fuzz::scratch() / "remote.json";
  tv::fuzz::write(source, data, size);
  tv::World world;
  auto& remote = world.system<tv::RemoteConfigService>();
  remote.setSource(source.string());
  remote.setDefaults({{"Mission", 1}, {"Rate", 1}});
  bool done = false;
  remote.fetch([&done](bool) { done = true; });
  for (int frame = 0; frame < 600 && !done; ++frame) world.frame(1.0 / 60.0);
  remote.activate();
  for (const char* key : {"Mission", "Shooting", "Spin", "Rate", "Challenge", "Object"})
    remote.getLong(key);
  return 0;
}
