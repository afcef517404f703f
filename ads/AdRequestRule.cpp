/*
 * Builds an ad request from the consent answer as it stands at each call, so a changed answer
 * reaches the next load.
 */
#include "ads/AdRequestRule.h"

#include "platform/engine/World.h"
#include "platform/services/ConsentService.h"

namespace tv {

AdRequest buildAdRequest(World& world, const std::string& consentSection) {
  AdRequest request;
  if (world.system<ConsentService>().answer(consentSection) == ConsentAnswer::No)
    request.addExtra("npa", "1");
  return request;
}

}  // namespace tv
