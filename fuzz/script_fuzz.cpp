// The input-script parser, and each event it accepts applied to an empty world.
#include <stdexcept>
#include <string>

#include "app/Script.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::Script script;
  try {
    script = tv::Script::parse(std::string(tv::fuzz::text(data, size)), "fuzz");
  } catch (const std::runtime_error&) {
    return 0;
  }
  tv::World world;
  long last = -1;
  for (const auto& e : script.events()) {
    if (e.frame == last) continue;
    last = e.frame;
    script.apply(e.frame, world);
    world.frame(1.0 / 60.0);
  }
  return 0;
}
