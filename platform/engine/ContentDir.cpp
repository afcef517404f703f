#include "platform/engine/ContentDir.h"

#include <filesystem>
#include <system_error>

namespace tv {

std::string shippedContentDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Relative to the binary, so a package can be installed under any prefix.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = (exe.parent_path() / TV_CONTENT_FROM_BIN).lexically_normal();
    if (fs::is_directory(installed / "scenes", ec)) return installed.string();
  }
  return TV_CONTENT_DIR;
}

}  // namespace tv
