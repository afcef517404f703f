#pragma once

#include <string>

namespace tv {

// "tarvello 0.1.0", with the git revision when built from a checkout.
std::string versionLine();

}  // namespace tv
