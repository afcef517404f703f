#pragma once

#include "platform/engine/Component.h"
#include "platform/services/AdTypes.h"

namespace tv {

class AdNetwork;

// The house network's advertisement on screen (templates "AdCard" and "AdBanner"). A
// full-screen card can be closed once its close button appears; a rewarded one is earned
// when it has run its length and then closes by itself. Time is counted unscaled, since
// the game under a full-screen card stands still. The close button is the screen's back
// button for keys and pads.
class AdCard : public Component {
 public:
  double elapsed = 0;

  void begin(AdNetwork& network, int adId, AdFormat format);
  void Update() override;
  // The close button; a rewarded card closed before its end earns nothing.
  void Close();
  // The banner was tapped.
  void Click();

  bool closable() const { return closable_; }

 private:
  GameObject* part(const char* name) const;

  AdNetwork* network_ = nullptr;
  int adId_ = 0;
  AdFormat format_ = AdFormat::Interstitial;
  bool closable_ = false;
  bool finished_ = false;
  ObjectHandle bar_, timer_, timerBack_, close_;
};

}  // namespace tv
