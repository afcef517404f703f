/*
 * Passes five text references to localise, each with an English and a Japanese wording and a
 * number of its own, and registers the same five as named fields of the component.
 */
#include "runner/SPOffetText.h"

#include "runner/PanelTexts.h"

namespace tv {

void SPOffetText::Awake() {
  localise(world(), SP, "Special Offer!", "スペシャルオファー!", 160);
  localise(world(), GetT, "GET", "ゲット", 90);
  localise(world(), CoinT, "100 Coins!!", "コイン100枚!!", 120);
  localise(world(), ChangeT, "Change\nskin now?", "今すぐ\nスキンを変えますか?", 170);
  localise(world(), YesT, "YES", "はい", 120);
}

TV_COMPONENT(SPOffetText) {
  t.field("SP", &SPOffetText::SP);
  t.field("GetT", &SPOffetText::GetT);
  t.field("CoinT", &SPOffetText::CoinT);
  t.field("ChangeT", &SPOffetText::ChangeT);
  t.field("YesT", &SPOffetText::YesT);
}

}  // namespace tv
