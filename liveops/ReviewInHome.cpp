/*
 * Start finds the panel by name and hides it; openRate shows it, and either answer hides it again
 * and logs an event.
 */
#include "liveops/ReviewInHome.h"

#include "liveops/GoogleReview.h"
#include "platform/engine/World.h"
#include "platform/services/Analytics.h"

namespace tv {

void ReviewInHome::Start() {
  RatePanel = world().find("ReviewPanel");
  setShown(false);
}

void ReviewInHome::setShown(bool shown) {
  // Without the panel this does nothing, and the answers still log.
  if (GameObject* panel = RatePanel.get()) panel->setActive(shown);
}

void ReviewInHome::openRate() {
  setShown(true);
}

void ReviewInHome::RateNo() {
  setShown(false);
  // A rate switch of 1 gives the plain event name, anything else the one ending in "New"; RateYes
  // splits the same way.
  world().analytics().logEvent(GoogleReview::rateRemote(world()) == 1 ? "NotLike" : "NotLikeNew");
}

void ReviewInHome::RateYes() {
  RequestReview();
  setShown(false);
  world().analytics().logEvent(GoogleReview::rateRemote(world()) == 1 ? "Like" : "LikeNew");
}

void ReviewInHome::RequestReview() {
  GoogleReview::RequestReviewAndroid(world());
}

TV_COMPONENT(ReviewInHome) {
  t.field("RatePanel", &ReviewInHome::RatePanel);
  t.method("openRate", &ReviewInHome::openRate);
  t.method("RateNo", &ReviewInHome::RateNo);
  t.method("RateYes", &ReviewInHome::RateYes);
  t.method("RequestReview", &ReviewInHome::RequestReview);
}

}  // namespace tv
