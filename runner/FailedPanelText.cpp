/*
 * Fills the Skip label in Awake; Fail is registered but not written here.
 */
#include "runner/FailedPanelText.h"

#include "runner/PanelTexts.h"

namespace tv {

void FailedPanelText::Awake() {
  localise(world(), Skip, "SKIP", "スキップ", 75);
}

TV_COMPONENT(FailedPanelText) {
  t.field("Fail", &FailedPanelText::Fail);
  t.field("Skip", &FailedPanelText::Skip);
}

}  // namespace tv
