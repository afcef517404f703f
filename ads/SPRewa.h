#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/services/Ad.h"

namespace tv {

class ControllPlayer;

// The runner's special offers on "Rewa" in the stage scene: an offer card opened on a
// clear, a rewarded ad behind its "GET" button, a free gift behind "GETF", and the prompt
// to ride the new skater. Each request makes a fresh ad; a periodic check re-requests.
class SPRewa : public Component {
 public:
  static constexpr int kReloadCheckSteps = 200;
  static inline const std::string ADS_PERSONALIZATION_CONSENT = "Ads";

  std::string adUnitId2;  // kept for the scene's sake; the unit comes from content
  std::unique_ptr<RewardedAd> rewardedAd2;
  std::vector<Binding> OnClosedAd2;
  int Kinda = 0;
  ObjectHandle SPCanvas, SP1, SP2, SP3, SP4, SP5, SP6;
  ObjectHandle Getm, Getf, ChangeP;
  Ref<ControllPlayer> ConP;
  int Limit = 0;

  void Start() override;
  void FixedUpdate() override;

  void requestRewa2();
  void OpenSP(int i);
  void CloseSP();
  void GetOffer();
  void CloseChange();
  void ChangeNow();
  void SkinOffer();

 private:
  void earned();
  void closed();
  void openMenu();
  void show(ObjectHandle& object, bool shown);
  std::vector<std::unique_ptr<RewardedAd>> retired_;
};

}  // namespace tv
