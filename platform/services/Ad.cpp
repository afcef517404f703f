/*
 * Forwards each request to the AdNetwork, which keeps the ad's state under the id handed out by
 * add. A null network_ marks the ad as destroyed, and from then on load and show do nothing and
 * isLoaded is false.
 */
#include "platform/services/Ad.h"

#include "platform/engine/World.h"
#include "platform/services/AdNetwork.h"

namespace tv {

Ad::Ad(World& world, AdFormat format, std::string adUnitId)
    : network_(&world.system<AdNetwork>()), format_(format), adUnitId_(std::move(adUnitId)) {
  id_ = network_->add(*this);
}

Ad::~Ad() {
  destroy();
}

void Ad::load(const AdRequest& request) {
  if (!network_) return;
  nlohmann::json extras = nlohmann::json::object();
  for (const auto& [k, v] : request.extras) extras[k] = v;
  network_->load(*this, extras);
}

bool Ad::isLoaded() const {
  return network_ && network_->isLoaded(*this);
}

void Ad::show() {
  if (network_) network_->show(*this);
}

void Ad::destroy() {
  if (!network_) return;
  network_->remove(*this);
  // Cleared so that the destructor's own destroy() after an explicit one does not remove the ad
  // twice.
  network_ = nullptr;
}

nlohmann::json Ad::describe() const {
  if (network_) return network_->describe(*this);
  return {{"adUnit", adUnitId_}, {"format", adFormatName(format_)}, {"state", "destroyed"}};
}

nlohmann::json describeAd(const Ad* ad) {
  return ad ? ad->describe() : nlohmann::json();
}

}  // namespace tv
