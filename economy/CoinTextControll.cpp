/*
 * Hides an object at creation and keeps its handle, because GotIt could not find it by name while
 * it is inactive.
 */
#include "economy/CoinTextControll.h"

#include "platform/engine/World.h"

namespace tv {

void CoinTextControll::Awake() {
  GetText = world().find("GetText");
  if (GameObject* text = GetText.get()) text->setActive(false);
}

void CoinTextControll::GotIt() {
  if (GameObject* text = GetText.get()) text->setActive(true);
}

TV_COMPONENT(CoinTextControll) {
  t.field("GetText", &CoinTextControll::GetText);
  t.method("GotIt", &CoinTextControll::GotIt);
}

}  // namespace tv
