#pragma once

#include <string>

namespace tv {

// The content shipped with this binary: the installed copy beside it (share/tarvello/content
// under the install prefix) when there is one, else the source tree it was built from.
std::string shippedContentDir();

}  // namespace tv
