#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The runner's like button asks for a store review through this, on the object "Review".
class GoogleReview : public Component {
 public:
  void RequestReview() { RequestReviewAndroid(world()); }
  // The store-page buttons of the result screens: the listing at once, no review flow.
  void OpenStoreListing();

  // The review flow every prompt shares: request it and, unless the request failed, launch
  // it. Both steps answer on later frames; nothing is retried and the outcome is not read.
  static void RequestReviewAndroid(World& world);
  // The wording and event variant of the prompts: the remote "Rate" switch, 0 without a
  // holder of the switches.
  static int rateRemote(World& world);
};

}  // namespace tv
