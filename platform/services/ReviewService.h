#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace tv {

// The in-app review service, desktop edition. A request answers on a later frame, on the
// main loop, with an error code and, when it worked, the review information; launching the
// flow with that information opens the game's store listing page (the desktop has no review
// dialog of its own) and answers on a later frame too. The listing address comes from the
// content document liveops/Review.json ("storeListingUrl", https only).
class ReviewService : public EngineSystem {
 public:
  static constexpr int kOrder = 31;
  enum Error { kNoError = 0, kNetworkError = 1, kNoListing = 2 };
  struct ReviewInfo {
    std::string storeListingUrl;
  };
  using RequestDone = std::function<void(int error, std::shared_ptr<const ReviewInfo> info)>;
  using LaunchDone = std::function<void()>;

  explicit ReviewService(World& world);

  void requestReviewFlow(RequestDone done);
  void launchReviewFlow(std::shared_ptr<const ReviewInfo> info, LaunchDone done);
  // Opens the listing page at once, outside any review flow (the store-page buttons).
  bool openStoreListing();

  // For the dump and tests: requests and launches so far.
  int requests() const { return requests_; }
  int launches() const { return launches_; }

  void beginFrame() override;

 private:
  std::string listingUrl();

  std::vector<std::function<void()>> due_;  // answers of the last frame, run this frame
  int requests_ = 0;
  int launches_ = 0;
};

}  // namespace tv
