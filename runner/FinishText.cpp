/*
 * Fills the Next and C3 labels in Awake; Clear is registered but not written here.
 */
#include "runner/FinishText.h"

#include "runner/PanelTexts.h"

namespace tv {

void FinishText::Awake() {
  localise(world(), Next, "NEXT", "次へ");
  localise(world(), C3, "COINx3", "コイン3倍", 75);
}

TV_COMPONENT(FinishText) {
  t.field("Clear", &FinishText::Clear);
  t.field("Next", &FinishText::Next);
  t.field("C3", &FinishText::C3);
}

}  // namespace tv
