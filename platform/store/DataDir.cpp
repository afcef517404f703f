#include "platform/store/DataDir.h"

#include <cstdlib>
#include <filesystem>

namespace tv {

std::string defaultDataDir() {
  // Relative XDG paths are invalid by the XDG rules and would move with the working directory.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "tarvello").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0')
    return (std::filesystem::path(home) / ".local/share/tarvello").string();
  return "./tarvello-data";
}

}  // namespace tv
