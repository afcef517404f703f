/*
 * Joins the version line from build macros; an empty revision adds no suffix.
 */
#include "app/Version.h"

#include "BuildVersion.h"

namespace tv {

std::string versionLine() {
  std::string line = "tarvello " TV_VERSION;
  if (*TV_REVISION) line += " (git " TV_REVISION ")";
  return line;
}

}  // namespace tv
