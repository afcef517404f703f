/*
 * Hands the tap caption in English and Japanese to localise on waking.
 */
#include "runner/TapText.h"

#include "runner/PanelTexts.h"

namespace tv {

void TapText::Awake() {
  localise(world(), Tap, "TAP!!", "タップ!!");
}

TV_COMPONENT(TapText) {
  t.field("Tap", &TapText::Tap);
}

}  // namespace tv
