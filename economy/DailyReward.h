#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tv {

// The home screen's daily gift: on the 2nd to 5th distinct date the home scene is entered,
// "DRPanel" offers the next of four gifts behind "GetButton1" to "GetButton4".
class DailyReward : public Component {
 public:
  static inline std::string latestCmView;
  int Count = 0;
  int TCount = 0;
  ObjectHandle DR;
  ObjectHandle D1, D2, D3, D4;

  // The device's local date as 2024/3/7: no leading zeros.
  static std::string dateText(int year, int month, int day);

  void Start() override;
  void CloseDR();
  void GetDR(int i);

 private:
  void check();
};

}  // namespace tv
