/*
 * Runs the on-screen part of an ad: begin ties the card to its network and ad id, Update counts
 * the time and drives the bar, the countdown and the close button, and the end is reported back
 * through cardEarned and cardClosed. finished_ makes sure that the end is reported once. For a
 * banner only Click has an effect.
 */
#include "platform/services/AdCard.h"

#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Descendant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

GameObject* AdCard::part(const char* name) const {
  return findDescendant(gameObject(), name);
}

void AdCard::begin(AdNetwork& network, int adId, AdFormat format) {
  network_ = &network;
  adId_ = adId;
  format_ = format;
  elapsed = 0;
  bar_ = part("AdProgress");
  timer_ = part("AdTimer");
  timerBack_ = part("AdTimerBack");
  close_ = part("AdClose");
  if (GameObject* close = close_.get()) {
    close->setActive(false);
    if (auto* b = close->getComponent<Button>()) b->addListener(*this, [this] { Close(); });
  }
  if (format_ == AdFormat::Banner)
    if (auto* b = part("AdStrip") ? part("AdStrip")->getComponent<Button>() : nullptr)
      b->addListener(*this, [this] { Click(); });
  // Fills in bar and countdown at once instead of leaving the template's contents until the next
  // update.
  Update();
}

void AdCard::Update() {
  if (!network_ || format_ == AdFormat::Banner || finished_) return;
  elapsed += world().time().unscaledDeltaTime;
  const double length = format_ == AdFormat::Rewarded ? AdNetwork::kRewardedLength
                                                      : AdNetwork::kInterstitialCloseDelay;
  if (GameObject* bar = bar_.get())
    if (auto* image = bar->getComponent<Image>())
      image->setFillAmount(static_cast<float>(std::min(1.0, elapsed / length)));
  if (GameObject* timer = timer_.get())
    if (auto* text = timer->getComponent<Text>()) {
      // Rounds up, so 2.3 seconds left shows 3 and the text vanishes only at the end; the 1e-9
      // keeps a rounding error such as 2.0000000001 from showing 3.
      const int left = static_cast<int>(std::ceil(length - elapsed - 1e-9));
      text->text = left > 0 ? std::to_string(left) : "";
      if (GameObject* back = timerBack_.get()) back->setActive(left > 0);
    }
  if (!closable_ && elapsed + 1e-9 >= AdNetwork::kInterstitialCloseDelay) {
    closable_ = true;
    if (GameObject* close = close_.get()) close->setActive(true);
  }
  if (format_ == AdFormat::Rewarded && elapsed + 1e-9 >= AdNetwork::kRewardedLength) {
    finished_ = true;
    // Earned must come before closed: cardEarned ignores an ad that is no longer Showing, and
    // cardClosed makes it Idle and removes the card's overlay.
    network_->cardEarned(adId_);
    network_->cardClosed(adId_);
  }
}

void AdCard::Close() {
  if (!network_ || !closable_ || finished_) return;
  finished_ = true;
  network_->cardClosed(adId_);
}

void AdCard::Click() {
  if (network_ && format_ == AdFormat::Banner) network_->bannerClicked(adId_);
}

TV_COMPONENT(AdCard) {
  t.field("elapsed", &AdCard::elapsed);
  t.method("Close", &AdCard::Close);
  t.method("Click", &AdCard::Click);
}

}  // namespace tv
