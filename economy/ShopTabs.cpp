#include "economy/ShopTabs.h"

#include "platform/engine/World.h"

namespace tv {

void ShopTabs::Show(int page) {
  if (page < 0 || page >= static_cast<int>(Pages.size())) return;
  // Off first, so that the page coming on finds only its own parts.
  for (int i = 0; i < static_cast<int>(Pages.size()); ++i)
    if (GameObject* g = Pages[i].get(); g && i != page) g->setActive(false);
  if (GameObject* g = Pages[page].get()) g->setActive(true);
}

TV_COMPONENT(ShopTabs) {
  t.field("Pages", &ShopTabs::Pages);
  t.method("Show", &ShopTabs::Show);
}

}  // namespace tv
