#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/Ad.h"

namespace tv {

// A standard banner at the top edge while its scene is loaded.
class AdBanner : public Component {
 public:
  std::unique_ptr<BannerView> bannerView;
  static inline const std::string ADS_PERSONALIZATION_CONSENT = "Ads";
  static constexpr int adReloadLimit = 15;
  int adReloadCount = 0;
  std::string AndroidAdUnitId;
  std::string iOSAdUnitId;

  void Awake() override;
  void Start() override { RequestBanner(); }
  void OnDestroy() override;
  void RequestBanner();
};

}  // namespace tv
