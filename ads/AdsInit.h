#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tv {

// Start-up of every app launch: frame rate, skater 1 always owned, the ad network, and on
// the very first launch the consent question and the initial progress.
class AdsInit : public Component {
 public:
  static inline const std::string ADS_PERSONALIZATION_CONSENT = "Ads";
  int Syokai = 0;

  void Awake() override;
  // Builds the consent dialog and shows it; the answer is stored when the player closes it.
  // Nothing waits for it.
  void ShowConsentDialog();
  // Writes the first-launch values of the saved progress, in their fixed order.
  void FirstLaunchValues();
};

}  // namespace tv
