#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace tv {

// The tabs of a shop: one page active at a time. The shops find their parts by name, so
// two pages with a "Check" or a "BuyPanel" each must never be active together; a page
// left inactive in content wakes the first time it is shown.
class ShopTabs : public Component {
 public:
  std::vector<ObjectHandle> Pages;

  void Show(int page);
};

}  // namespace tv
