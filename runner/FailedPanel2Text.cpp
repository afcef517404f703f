/*
 * Fills the Skip and NE labels in Awake for the device's language; Fail is registered but not
 * written here.
 */
#include "runner/FailedPanel2Text.h"

#include "runner/PanelTexts.h"

namespace tv {

void FailedPanel2Text::Awake() {
  localise(world(), Skip, "SKIP", "スキップ", 75);
  localise(world(), NE, "Not Enough\nPoint", "スコアが\n足りなかった,,,", 70);
}

TV_COMPONENT(FailedPanel2Text) {
  t.field("Fail", &FailedPanel2Text::Fail);
  t.field("Skip", &FailedPanel2Text::Skip);
  t.field("NE", &FailedPanel2Text::NE);
}

}  // namespace tv
