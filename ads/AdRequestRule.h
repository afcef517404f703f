#pragma once

#include <string>

#include "platform/services/AdTypes.h"

namespace tv {

class World;

// Every placement's request: non-personalised ads ("npa" = "1") when the player said no
// to the "Ads" section of the consent dialog; no extras when unanswered or yes.
AdRequest buildAdRequest(World& world, const std::string& consentSection = "Ads");

}  // namespace tv
