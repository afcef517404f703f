/*
 * Fills both labels through localise, which skips an unset one, so the other is still written.
 */
#include "runner/PausePanelText.h"

#include "runner/PanelTexts.h"

namespace tv {

void PausePanelText::Awake() {
  localise(world(), HomenText, "HOME", "ホーム");
  localise(world(), RestartText, "RESTART", "リスタート");
}

TV_COMPONENT(PausePanelText) {
  t.field("HomenText", &PausePanelText::HomenText);
  t.field("RestartText", &PausePanelText::RestartText);
}

}  // namespace tv
