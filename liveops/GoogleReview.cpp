/*
 * Chains the two steps of the store review through callbacks, opens the listing directly, and
 * reads the switch that varies the prompts.
 */
#include "liveops/GoogleReview.h"

#include "liveops/RemoteConfig.h"
#include "platform/engine/World.h"
#include "platform/services/ReviewService.h"

namespace tv {

void GoogleReview::RequestReviewAndroid(World& world) {
  ReviewService& reviews = world.system<ReviewService>();
  // The callback holds the service by reference, so the service must still exist when the answer
  // comes. The review info is handed on to the launch.
  reviews.requestReviewFlow(
      [&reviews](int error, std::shared_ptr<const ReviewService::ReviewInfo> info) {
        if (error != ReviewService::kNoError) return;
        reviews.launchReviewFlow(std::move(info), [] {});
      });
}

void GoogleReview::OpenStoreListing() {
  world().system<ReviewService>().openStoreListing();
}

int GoogleReview::rateRemote(World& world) {
  GameObject* holder = world.find("RemoteConfig");
  // A missing object and an object without the component both end in 0.
  const RemoteConfig* rc = holder ? holder->getComponent<RemoteConfig>() : nullptr;
  return rc ? rc->RateRemote : 0;
}

TV_COMPONENT(GoogleReview) {
  t.method("RequestReview", &GoogleReview::RequestReview);
  t.method("OpenStoreListing", &GoogleReview::OpenStoreListing);
}

}  // namespace tv
