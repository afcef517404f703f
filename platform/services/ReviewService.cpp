/*
 * Both flow calls only queue their answer in due_, and beginFrame() drains that queue, so a
 * caller's callback never runs inside the call that asked for it. Each request reads the listing
 * address from content again, while a launch uses the address carried in the review information.
 */
#include "platform/services/ReviewService.h"

#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"
#include "platform/services/UrlOpener.h"

namespace tv {

namespace {
constexpr const char* kContentKind = "liveops";
constexpr const char* kContentName = "Review";
}  // namespace

ReviewService::ReviewService(World& world) : EngineSystem(world) {}

// Gives an empty string when the document is absent, unreadable or has no string address;
// UrlOpener refuses that like any other bad address.
std::string ReviewService::listingUrl() {
  Content& content = world().content();
  if (!content.exists(kContentKind, kContentName)) return {};
  try {
    const json& doc = content.document(kContentKind, kContentName);
    if (doc.is_object() && doc.contains("storeListingUrl") && doc["storeListingUrl"].is_string())
      return doc["storeListingUrl"].get<std::string>();
    world().log().warningf("{}: expected {{\"storeListingUrl\": \"https://...\"}}",
                           content.pathOf(kContentKind, kContentName));
  } catch (const ContentError& e) {
    world().log().warning(e.what());
  }
  return {};
}

void ReviewService::requestReviewFlow(RequestDone done) {
  ++requests_;
  int error = kNoError;
  std::shared_ptr<const ReviewInfo> info;
  if (!world().device().internetReachable()) {
    error = kNetworkError;
  } else if (std::string url = listingUrl(); !UrlOpener::acceptable(url)) {
    world().log().warningf("review: no https store listing address in content ('{}')", url);
    error = kNoListing;
  } else {
    // Reached only when both checks pass, so info stays null whenever error is not kNoError.
    info = std::make_shared<const ReviewInfo>(ReviewInfo{std::move(url)});
  }
  world().log().infof("review: flow requested, answer {}", error);
  due_.push_back([done = std::move(done), error, info] { done(error, info); });
}

void ReviewService::launchReviewFlow(std::shared_ptr<const ReviewInfo> info, LaunchDone done) {
  ++launches_;
  // Null info, as a failed request hands out, opens nothing, yet the launch is still counted and
  // answered.
  if (info) world().system<UrlOpener>().open(info->storeListingUrl);
  due_.push_back(std::move(done));
}

bool ReviewService::openStoreListing() {
  return world().system<UrlOpener>().open(listingUrl());
}

void ReviewService::beginFrame() {
  // Answers queued during a callback run next frame, never in the middle of this one.
  auto now = std::move(due_);
  due_.clear();
  for (auto& answer : now)
    if (answer) answer();
}

}  // namespace tv
