// The content loader on a scene file: reading, the scene builder, every registered component
// type and one frame of the result. Templates, animators and sounds are the game's own.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"

namespace fs = std::filesystem;

namespace {

const fs::path& contentRoot() {
  static const fs::path root = [] {
    const fs::path dir = tv::fuzz::scratch() / "content";
    fs::create_directories(dir / "scenes");
    for (const auto& e : fs::directory_iterator(TV_CONTENT_DIR))
      if (e.is_directory() && e.path().filename() != "scenes")
        fs::create_directory_symlink(e.path(), dir / e.path().filename());
    return dir;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::fuzz::write(contentRoot() / "scenes" / "Fuzz.json", data, size);
  tv::WorldOptions options;
  options.contentDir = contentRoot().string();
  tv::World world(options);
  try {
    world.loadSceneNow("Fuzz");
  } catch (const tv::ContentError&) {
    return 0;
  }
  world.frame(1.0 / 60.0);
  return 0;
}
