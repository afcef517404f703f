/*
 * Writes the start line through localise; with no Japanese size passed, the font size stays.
 */
#include "runner/InStartPanelText.h"

#include "runner/PanelTexts.h"

namespace tv {

void InStartPanelText::Awake() {
  localise(world(), ST, "Get best score!!", "ベストスコアを\n獲得しよう!!");
}

TV_COMPONENT(InStartPanelText) {
  t.field("ST", &InStartPanelText::ST);
}

}  // namespace tv
